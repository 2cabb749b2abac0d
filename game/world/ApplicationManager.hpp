#pragma once
// The menu's quit button. Nothing is saved here: the owners of stored values save them every
// frame.

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ApplicationManager : public engine::Behaviour {
  public:
    void Quit();

    static void Describe(engine::TypeBuilder<ApplicationManager>& t);
};

}  // namespace game
