#pragma once
// Where the controls of every driving screen sit (car, motorcycle, jet ski): pedals under the
// thumbs at the bottom corners, the vehicle's buttons stacked above the right-hand pedals, each
// at least a finger's size (ui::kTouch). One table, so every vehicle is driven the same way; and
// where the walking screen offers to get in.

#include <string_view>

#include "tools/citygen/ui_kit.hpp"

namespace citygen {

// The place of one control by its part's name ("throttle", "brake", "left", "right", "exit",
// "tow-button", "camera", "engine-button", "trailer-unhitch", "wheelie", "boot",
// "beach-trailer-unhitch", "jet-camera", "cargo-release"); the table must have it.
ui::Rect DrivingControlAt(std::string_view id);
// A pedal's label ("ACELERAR", "<", ...).
const char* DrivingLabel(std::string_view pedal);

// Where a vehicle's enter button shows on the walking screen (0..4 the cars, 5 the motorcycle):
// between the thumbs, each vehicle in a place of its own so two never meet.
ui::Rect EnterButtonAt(int vehicle);

}  // namespace citygen
