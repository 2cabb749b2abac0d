#pragma once
// The menu's scene button: loads a scene of the scene list by name.

#include <string>

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class Menu : public engine::Behaviour {
  public:
    // Hands the name to the scene loading as it comes: a listed scene replaces this one at the
    // end of the frame; any other name loads nothing and writes one error line.
    void ChangeScene(std::string value);

    static void Describe(engine::TypeBuilder<Menu>& t);
};

}  // namespace game
