#pragma once
// The jet-ski trailer's hitch: the trailer is hitched to the towing car exactly while its
// joint's object is on.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Joint;
class Rigidbody;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class testengatejet : public engine::Behaviour {
  public:
    engine::Ref<engine::Joint> carrocinha;        // the trailer's joint
    engine::Ref<engine::Rigidbody> carroengatar;  // the towing car's body

    void engatar();
    // The connected body stays set, so the next hitch takes the same car.
    void deseengatar();

    static void Describe(engine::TypeBuilder<testengatejet>& t);
};

}  // namespace game
