#pragma once
// The world's drawing step for the window: a system whose Render() hands the frame to the
// attached game window. Without one attached (headless) it does nothing.

#include "engine/core/world.hpp"

namespace app {

class GameWindow;

class GameView : public engine::System {
  public:
    static GameView& Of(engine::World& world) { return world.Service<GameView>(); }
    void Attach(GameWindow* window) { m_window = window; }
    void Render() override;

  private:
    GameWindow* m_window = nullptr;
};

}  // namespace app
