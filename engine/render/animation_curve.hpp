#pragma once
// A curve of keys (time, value), read with linear blends between neighbouring keys. Line
// renderers use one for their width along the line (time 0 = first point, 1 = last).

#include "engine/core/array.hpp"

namespace engine {

template <class T>
class TypeBuilder;

struct Keyframe {
    float time = 0;
    float value = 0;
    static void Describe(TypeBuilder<Keyframe>& t);
};

struct AnimationCurve {
    Array<Keyframe> keys;  // in rising time order

    // Two keys, (0, value) and (1, value): the same value everywhere.
    static AnimationCurve Constant(float value);
    // Adds a key in time order (a key at the same time replaces it).
    void AddKey(float time, float value);
    // The first key's value before it, the last key's after it, 0 without keys.
    float Evaluate(float time) const;

    static void Describe(TypeBuilder<AnimationCurve>& t);
};

}  // namespace engine
