#pragma once
// A slider: a value between a minimum and a maximum, optionally whole numbers only. Every change
// of the value calls the value-changed listeners with the new value, first those bound in the
// scene file ("onValueChanged"), then those added in code.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/nested_notify.hpp"
#include "engine/ui/persistent_call.hpp"

namespace engine {

class Slider : public Behaviour {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const { return m_value; }
    // Clamps (and rounds, for whole numbers); calls the listeners when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The player moved the slider: as SetValue, but ignored (false) while the slider is not
    // interactable, switched off or on an inactive object.
    bool UserSetValue(float value);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;

    Array<PersistentFloatCall>& boundListeners() { return m_bound; }

    void Awake() override;

    static void Describe(TypeBuilder<Slider>& t);

  private:
    float Constrain(float v) const;

    float m_value = 0.0f;
    NestedNotify m_notify;
    Array<PersistentFloatCall> m_bound;
};

}  // namespace engine
