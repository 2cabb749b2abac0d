#pragma once
// Money and number texts in the current culture (engine/text/culture.hpp). Formatters are made
// once per culture and kept, so formatting every frame costs no set-up.

#include <string>

namespace engine {

// Money with the culture's currency and no decimals: 1500 -> "R$ 1.500" (pt-BR), "$1,500"
// (en-US), "1.500 €" (de-DE), where the space is a no-break space (U+00A0). Negative amounts take
// the culture's negative pattern ("-R$ 125", "-$125"); halves round away from zero (1500.5 ->
// 1501); an amount that rounds to zero has no minus sign.
std::string FormatCurrency(double amount);

// The culture's general number text: no currency sign, no grouping, the fewest digits that read
// back as the same float, the culture's decimal separator and minus sign: 12500 -> "12500",
// 1234567.5 -> "1234567,5" (pt-BR, de-DE) or "1234567.5" (en-US), 100000 -> "100000". There is
// no exponent from 0.00001 up to 10^16; only values outside that use one ("1E+20", "1,5E-07").
std::string FormatNumber(float value);

// A whole number in decimal digits without grouping (counters shown as text): -1200 -> "-1200".
std::string FormatInteger(long value);

}  // namespace engine
