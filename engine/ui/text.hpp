#pragma once
// A line or block of text in the interface: what it says, how big, what colour, and where in
// its element's rectangle it sits.

#include <span>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};
std::span<const EnumEntry> EnumEntriesOf(TextAlignment);

class Text : public Behaviour {
  public:
    std::string text;
    int fontSize = 14;  // interface units
    Color color{0.2f, 0.2f, 0.2f, 1.0f};
    TextAlignment alignment = TextAlignment::TopLeft;

    void SetText(std::string_view value) { text.assign(value); }

    static void Describe(TypeBuilder<Text>& t);
};

}  // namespace engine
