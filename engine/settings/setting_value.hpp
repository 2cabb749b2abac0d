#pragma once
// One stored setting's value: a 32-bit int, a 32-bit float or a UTF-8 string.

#include <cstdint>
#include <string>

namespace engine {

enum class SettingType : uint8_t { Int = 1, Float = 2, String = 3 };

struct SettingValue {
    SettingType type = SettingType::Int;
    int32_t intValue = 0;
    float floatValue = 0;
    std::string text;
};

}  // namespace engine
