#pragma once
// A small world built in code: what the runner plays when no scene file is asked for.

namespace engine {
class World;
}

namespace app {

// Adds the scene "demo" (build index 0) to the scene list, built in code.
void InstallDemoScene(engine::World& world);

}  // namespace app
