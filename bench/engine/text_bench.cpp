// Money text on the per-frame path: the money display formats the balance every frame.

#include <benchmark/benchmark.h>

#include "engine/text/culture.hpp"
#include "engine/text/text_format.hpp"

namespace {

// The usual frame: the balance has not changed since the last frame.
void FormatCurrencySameAmount(benchmark::State& state) {
    engine::ScopedCulture culture("pt-BR");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::FormatCurrency(15000.0));
}
BENCHMARK(FormatCurrencySameAmount)->Name("engine/FormatCurrencySameAmount");

// A frame after the balance changed: a full ICU format.
void FormatCurrencyNewAmount(benchmark::State& state) {
    engine::ScopedCulture culture("pt-BR");
    double amount = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::FormatCurrency(amount += 1));
}
BENCHMARK(FormatCurrencyNewAmount)->Name("engine/FormatCurrencyNewAmount");

void FormatNumber(benchmark::State& state) {
    engine::ScopedCulture culture("pt-BR");
    float value = 0.5f;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::FormatNumber(value += 1));
}
BENCHMARK(FormatNumber)->Name("engine/FormatNumber");

}  // namespace
