#pragma once
// Scenes by name from the scene list (name, file, build index). Only listed names load. A load
// happens at the end of the frame: every object not marked to survive is removed, stored
// settings are flushed, the new scene is built (Awake and OnEnable run) and then the
// scene-loaded event is raised, before any Start of the new objects.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"

namespace engine {

class World;

struct SceneInfo {
    std::string name;
    std::string file;  // relative to the scenes folder; empty for scenes built in code
    int buildIndex = -1;
};

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

enum class LoadSceneMode { Single };

// Builds the objects of a scene that has been read and checked.
using SceneBuild = std::function<void(World&)>;
// Reads and checks a listed scene without touching the world; nothing when it is refused (the
// preparer has written the error lines).
using ScenePreparer = std::function<std::optional<SceneBuild>(const SceneInfo&)>;

class SceneState {
  public:
    std::vector<SceneInfo> list;
    ScenePreparer preparer;
    Scene active;
    std::optional<SceneInfo> pending;
    Event<Scene, LoadSceneMode> sceneLoaded;
};

class SceneManager {
  public:
    static void SetSceneList(std::vector<SceneInfo> scenes);
    static const std::vector<SceneInfo>& sceneList();
    static const SceneInfo* FindScene(std::string_view name);
    static void SetPreparer(ScenePreparer preparer);

    // Asks for a load at the end of this frame. A name that is not in the list loads nothing
    // and writes one error line; the result says whether the load was accepted.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static Scene GetActiveScene();
    static Event<Scene, LoadSceneMode>& sceneLoaded();
};

}  // namespace engine
