/*
 * Holds one float inside a range and tells listeners when it moves. Writes from code go through
 * Constrain, and only SetValue goes on to notify. UserSetValue puts the interactable and enabled
 * checks in front of it.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/registration.hpp"

namespace engine {

float Slider::Constrain(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Rounding can step past a fractional bound: with a maximum of 2.5, 2.5 rounds to 3 and is
    // brought back to 2.5.
    return std::clamp(v, lo, hi);
}

void Slider::SetValueWithoutNotify(float v) {
    m_value = Constrain(v);
}

void Slider::SetValue(float v) {
    const float next = Constrain(v);
    if (next == m_value) return;
    m_value = next;
    NestedNotify::Scope scope(m_notify, *this);
    // The value is already stored, so a call turned away here still changes it but runs no
    // listeners.
    if (!scope.entered()) return;
    const OpArg arg = OpArg::Float(m_value);
    InvokePersistentCalls(m_bound, *this, &arg);
    onValueChanged.Invoke(m_value);
}

bool Slider::UserSetValue(float v) {
    if (!interactable || !isActiveAndEnabled()) return false;
    SetValue(v);
    return true;
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    return range != 0 ? (m_value - minValue) / range : 0.0f;
}

void Slider::Awake() {
    // A scene file may give a value outside the range; the slider never shows one.
    m_value = Constrain(m_value);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Summary("An interface slider: a value in a range that calls its listeners when it changes.");
    // The name onValueChanged here stands for m_bound, not for the public event of that name,
    // which is filled in code.
    t.Field("value", &Slider::m_value)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("onValueChanged", &Slider::m_bound)
        .Op("SetValue", &Slider::SetValue)
        .CalledBy("code that moves a slider and calls its listeners");
}

namespace {
const engine::Registration<Slider> kSlider("Slider");
}

}  // namespace engine
