#pragma once
// The speed of a motorcycle or a jet ski as text on its driving screen ("42 km/h"), set when
// the whole number changes. The car has its own readout in CarDashboard.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class JetSkiController;
class MotorcycleController;
class Text;
template <class T>
class TypeBuilder;

class SpeedReadout : public Behaviour {
  public:
    // The vehicle: one of the two is set.
    Ref<MotorcycleController> motorcycle;
    Ref<JetSkiController> jetSki;
    Ref<Text> speedText;

    void Update() override;

    float speed() const { return m_speed; }  // km/h, the last one read

    static void Describe(TypeBuilder<SpeedReadout>& t);

  private:
    float m_speed = 0;
    int m_shown = -1;
};

}  // namespace engine
