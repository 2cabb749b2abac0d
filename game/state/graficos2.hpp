#pragma once
// Six buttons that switch the graphics quality level, lowest (Graficos1) to highest (Graficos6).
// The level is not stored: every run starts at the project's default level.

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class graficos2 : public engine::Behaviour {
  public:
    void Graficos1();
    void Graficos2();
    void Graficos3();
    void Graficos4();
    void Graficos5();
    void Graficos6();

    static void Describe(engine::TypeBuilder<graficos2>& t);
};

}  // namespace game
