#pragma once
// The scene list (scenes/scenes.json: each scene's name, file and build index) and scene
// loading by name from it. Only files the list names are read, and only from the scenes
// folder: a scene name that is a path, holds "..", or is not listed loads nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/scene/scene_file.hpp"

namespace engine {

class World;

// A name a scene can have: letters, digits, spaces, '_' and '-' (so never a path).
bool IsPlainSceneName(std::string_view name);
// A file a list entry can name: a plain "*.json" file name inside the scenes folder.
bool IsPlainSceneFile(std::string_view file);

// Reads a scene list's text. Nothing, with one line per fault in `errors`, when any entry is
// wrong (names and build indices must be unique).
std::optional<std::vector<SceneInfo>> ParseSceneList(std::string_view text, std::string_view label,
                                                     std::vector<std::string>& errors);
std::optional<std::vector<SceneInfo>> ReadSceneList(const std::filesystem::path& listFile,
                                                    std::vector<std::string>& errors);

// Reads and checks the listed scene's file from `scenesFolder` without touching the world.
std::optional<SceneBuild> PrepareListedScene(const std::filesystem::path& scenesFolder,
                                             const SceneInfo& scene,
                                             std::vector<std::string>& errors,
                                             SceneSummary* summary = nullptr);

// The world's preparer for scenes from files in `scenesFolder`; scenes without a file are
// handed to `fallback` (scenes built in code).
ScenePreparer MakeFilePreparer(std::filesystem::path scenesFolder, ScenePreparer fallback = {});

// Reads `scenesFolder`/scenes.json and makes it the world's scene list, with the file
// preparer. False (with error lines, the world's list untouched) when the list is unreadable.
bool InstallSceneFiles(World& world, const std::filesystem::path& scenesFolder);

}  // namespace engine
