#pragma once
// The car's dashboard readout: speed, revs, gear and fuel, copied from its CarController
// every frame, so interface code and game rules read one plain component.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class CarController;
class Text;
template <class T>
class TypeBuilder;

class CarDashboard : public Behaviour {
  public:
    Ref<CarController> car;
    float speed = 0.0f;  // km/h, never negative
    float rpm = 0.0f;    // engine revolutions per minute
    int gear = 1;        // 1.. forward, -1 reverse
    float fuel = 0.0f;   // litres
    // Optional readouts on the driving screen: "63 km/h" and "41 L", set when the whole number
    // changes.
    Ref<Text> speedText;
    Ref<Text> fuelText;

    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<CarDashboard>& t);

  private:
    void Copy();
    void ShowReadouts();

    int m_shownSpeed = -1;
    int m_shownFuel = -1;
};

}  // namespace engine
