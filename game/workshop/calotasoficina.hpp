#pragma once
// Puts the eight hubcaps of a car on or takes them off, for free, and stores the choice under
// the car's own key.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class calotasoficina : public engine::Behaviour {
  public:
    std::string keydosave;  // stored int: 1 with hubcaps
    engine::Ref<engine::SceneObject> calota1, calota2, calota3, calota4, calota5, calota6, calota7,
        calota8;
    int indexcalotas = 0;  // 1: hubcaps fitted; any other value: not

    void Start() override;
    void Update() override;

    void colocarcalotas();
    void tirarcalotas();

    static void Describe(engine::TypeBuilder<calotasoficina>& t);
};

}  // namespace game
