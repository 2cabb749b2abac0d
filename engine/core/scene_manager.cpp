/*
 * Looks up scenes in the current world's list and records which one to load next. LoadScene stores
 * its request in pending and leaves the active scene as it is. A failed lookup logs an error and
 * keeps an earlier request, while a successful one replaces it.
 */
#include "engine/core/scene_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {
SceneState& State() {
    return World::Current().scenes();
}
}  // namespace

void SceneManager::SetSceneList(std::vector<SceneInfo> scenes) {
    State().list = std::move(scenes);
}
const std::vector<SceneInfo>& SceneManager::sceneList() {
    return State().list;
}

// Returns the first entry with this name, or null. The pointer leads into the stored list, so
// don't keep it across SetSceneList.
const SceneInfo* SceneManager::FindScene(std::string_view name) {
    for (const auto& s : State().list)
        if (s.name == name) return &s;
    return nullptr;
}

void SceneManager::SetPreparer(ScenePreparer preparer) {
    State().preparer = std::move(preparer);
}

bool SceneManager::LoadScene(std::string_view name) {
    const SceneInfo* info = FindScene(name);
    if (!info) {
        Log::Error("Scene '" + std::string(name) + "' is not in the scene list; nothing loaded");
        return false;
    }
    State().pending = *info;
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    // Compares the buildIndex field, not the position in the list; among duplicates the first
    // entry wins.
    for (const auto& s : State().list)
        if (s.buildIndex == buildIndex) {
            State().pending = s;
            return true;
        }
    Log::Error("No scene has build index " + std::to_string(buildIndex) + "; nothing loaded");
    return false;
}

Scene SceneManager::GetActiveScene() {
    return State().active;
}
Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return State().sceneLoaded;
}

}  // namespace engine
