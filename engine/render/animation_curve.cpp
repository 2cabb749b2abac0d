/*
 * Builds and reads a curve of keyframes and registers both types with their fields. AddKey keeps
 * the keys in rising time order, and Evaluate relies on that order when it looks for the two keys
 * around a time.
 */
#include "engine/render/animation_curve.hpp"

#include "engine/core/registration.hpp"

namespace engine {

AnimationCurve AnimationCurve::Constant(float value) {
    AnimationCurve c;
    c.keys = {{0.0f, value}, {1.0f, value}};
    return c;
}

void AnimationCurve::AddKey(float time, float value) {
    auto& items = keys.items();
    auto it = items.begin();
    while (it != items.end() && it->time < time)
        ++it;
    // Replacing the value keeps times distinct.
    if (it != items.end() && it->time == time)
        it->value = value;
    else
        items.insert(it, Keyframe{time, value});
}

float AnimationCurve::Evaluate(float time) const {
    const auto& k = keys.items();
    if (k.empty()) return 0.0f;
    if (!(time > k.front().time)) return k.front().value;  // NaN reads the first key
    for (std::size_t i = 1; i < k.size(); ++i) {
        // The first key at or after `time` ends the segment. With keys (0, 2) and (1, 4), time
        // 0.25 gives 2 + (4 - 2) * 0.25 = 2.5.
        if (time <= k[i].time) {
            const float span = k[i].time - k[i - 1].time;
            const float t = span > 0 ? (time - k[i - 1].time) / span : 1.0f;
            return k[i - 1].value + (k[i].value - k[i - 1].value) * t;
        }
    }
    return k.back().value;
}

void Keyframe::Describe(TypeBuilder<Keyframe>& t) {
    t.Field("time", &Keyframe::time).Field("value", &Keyframe::value);
}

void AnimationCurve::Describe(TypeBuilder<AnimationCurve>& t) {
    t.Field("keys", &AnimationCurve::keys);
}

namespace {
const engine::Registration<Keyframe> kKeyframe("Keyframe");
const engine::Registration<AnimationCurve> kAnimationCurve("AnimationCurve");
}  // namespace

}  // namespace engine
