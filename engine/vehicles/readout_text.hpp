#pragma once
// A vehicle readout's number on the driving screen ("63 km/h", "41 L"): the value rounded to a
// whole number, written to the text only when that number changes.

#include <cmath>
#include <string>
#include <string_view>

#include "engine/text/text_format.hpp"
#include "engine/ui/text.hpp"

namespace engine {

// `shown` holds the number last written (-1 before the first).
inline void ShowRounded(Text* text, float value, std::string_view unit, int& shown) {
    const int whole = static_cast<int>(std::lround(value));
    if (!text || whole == shown) return;
    text->SetText(FormatInteger(whole) + " " + std::string(unit));
    shown = whole;
}

}  // namespace engine
