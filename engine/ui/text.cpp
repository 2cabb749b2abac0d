/*
 * Names the text component's fields, its SetText operation and the nine alignment values for the
 * type registry, with no layout or drawing here.
 */
#include "engine/ui/text.hpp"

#include "engine/core/registration.hpp"

namespace engine {
namespace {
constexpr EnumEntry kAlignmentNames[] = {
    {"topLeft", static_cast<int>(TextAlignment::TopLeft)},
    {"top", static_cast<int>(TextAlignment::Top)},
    {"topRight", static_cast<int>(TextAlignment::TopRight)},
    {"left", static_cast<int>(TextAlignment::Left)},
    {"center", static_cast<int>(TextAlignment::Center)},
    {"right", static_cast<int>(TextAlignment::Right)},
    {"bottomLeft", static_cast<int>(TextAlignment::BottomLeft)},
    {"bottom", static_cast<int>(TextAlignment::Bottom)},
    {"bottomRight", static_cast<int>(TextAlignment::BottomRight)},
};
}  // namespace

// The argument's value is not read; its type alone picks this overload. The returned span views a
// constant array with static storage, so it stays valid for the whole run.
std::span<const EnumEntry> EnumEntriesOf(TextAlignment) {
    return kAlignmentNames;
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Summary("A line of interface text.");
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Op("SetText", &Text::SetText);
}

namespace {
const engine::Registration<Text> kText("Text");
}

}  // namespace engine
