/*
 * Reads the list of scenes, checks it and connects it to a world so that scenes can be prepared
 * from files on demand. InstallSceneFiles is the entry point: it stores the parsed list and a
 * preparer that reads a scene's file when asked. A list with any fault is refused whole, while a
 * fault in one scene's file shows up only when that scene is prepared. Names from the list are
 * checked before they become part of a path.
 */
#include "engine/scene/scene_list.hpp"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/json_text.hpp"
#include "engine/scene/project_files.hpp"

namespace engine {

using json_text::Child;
using json_text::Quote;
using nlohmann::json;

// Accepts 1 to 64 ASCII letters, digits, '_', '-' and inner spaces. The ranges are spelled out so
// that the result does not depend on the locale.
bool IsPlainSceneName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == ' ' || name.back() == ' ') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

bool IsPlainSceneFile(std::string_view file) {
    constexpr std::string_view ext = ".json";
    // The length must exceed that of the extension, so ".json" alone is refused; this test also
    // guards the substr after it. "a..b.json" is refused as well, and ".JSON" does not count as
    // the extension.
    if (file.size() <= ext.size() || file.size() > 96 ||
        file.substr(file.size() - ext.size()) != ext || file.front() == '.' ||
        file.find("..") != file.npos)
        return false;
    for (char c : file) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::vector<SceneInfo>> ParseSceneList(std::string_view text, std::string_view label,
                                                     std::vector<std::string>& errors) {
    // `errors` may already hold lines from earlier work, so success is judged by whether this call
    // added some, not by the list being empty.
    const std::size_t before = errors.size();
    auto fault = [&](const std::string& path, const std::string& message) {
        errors.push_back(std::string(label) + ": " + (path.empty() ? "/" : path) + ": " + message);
    };
    json root;
    std::string error;
    if (!json_text::Parse(text, root, error)) {
        fault("", error);
        return std::nullopt;
    }
    // The order of tests matters: operator[] throws on a value that is neither object nor null,
    // and on an object it would insert a missing key.
    const json* scenes = root.is_object() && root.contains("scenes") ? &root["scenes"] : nullptr;
    if (!scenes || !scenes->is_array()) {
        fault("", "expected {\"scenes\": [{\"name\", \"file\", \"buildIndex\"}, ...]}");
        return std::nullopt;
    }
    for (const auto& [key, value] : root.items())
        if (key != "scenes" && key != "comment")
            fault(Child("", key), "unknown key " + Quote(key) + "; expected scenes");
    std::vector<SceneInfo> list;
    std::set<std::string> names;
    std::set<int> indices;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const json& e = (*scenes)[i];
        const std::string at = Child("/scenes", i);
        if (!e.is_object()) {
            fault(at, "expected {\"name\", \"file\", \"buildIndex\"}");
            continue;
        }
        SceneInfo info;
        bool faulty = false;
        // Marks the entry as faulty but lets the loop go on, so one pass reports each bad key in
        // it. The entry is then dropped before the duplicate checks, so its name and index are not
        // compared with the others.
        auto entryFault = [&](const std::string& path, const std::string& message) {
            fault(path, message);
            faulty = true;
        };
        for (const auto& [key, value] : e.items()) {
            const std::string kpath = Child(at, key);
            if (key == "name") {
                if (value.is_string() && IsPlainSceneName(value.get_ref<const std::string&>()))
                    info.name = value.get<std::string>();
                else
                    entryFault(kpath,
                               "expected a scene name of letters, digits, spaces, '_' or "
                               "'-' (never a path)");
            } else if (key == "file") {
                if (value.is_string() && IsPlainSceneFile(value.get_ref<const std::string&>()))
                    info.file = value.get<std::string>();
                else
                    entryFault(kpath,
                               "expected the name of a .json file in the scenes folder (no "
                               "folders, no \"..\")");
            } else if (key == "buildIndex") {
                // A negative number is stored before the sign is tested, which does no harm
                // because the fault drops the entry.
                if (!json_text::ToInt(value, info.buildIndex) || info.buildIndex < 0)
                    entryFault(kpath, "expected a build index of 0 or more");
            } else if (key != "comment") {
                entryFault(kpath,
                           "unknown key " + Quote(key) + "; expected name, file or buildIndex");
            }
        }
        if (faulty) continue;
        // An absent key raises no fault in the loop above; a name or file that was never given is
        // still empty and is caught here.
        if (info.name.empty() || info.file.empty() || info.buildIndex < 0) {
            fault(at, "expected all of name, file and buildIndex");
            continue;
        }
        // The later entry gets the blame: if entries 0 and 2 share a build index, the line names
        // /scenes/2/buildIndex. The entry still joins the list, but the added fault makes the
        // whole list be refused below.
        if (!names.insert(info.name).second)
            fault(Child(at, "name"), "duplicate scene name " + Quote(info.name));
        if (!indices.insert(info.buildIndex).second)
            fault(Child(at, "buildIndex"),
                  "duplicate build index " + std::to_string(info.buildIndex));
        list.push_back(info);
    }
    if (errors.size() != before) return std::nullopt;
    return list;
}

std::optional<std::vector<SceneInfo>> ReadSceneList(const std::filesystem::path& listFile,
                                                    std::vector<std::string>& errors) {
    std::string text, error;
    if (!ReadTextFile(listFile, text, error)) {
        errors.push_back(listFile.string() + ": " + error);
        return std::nullopt;
    }
    return ParseSceneList(text, "scenes/" + listFile.filename().string(), errors);
}

std::optional<SceneBuild> PrepareListedScene(const std::filesystem::path& scenesFolder,
                                             const SceneInfo& scene,
                                             std::vector<std::string>& errors,
                                             SceneSummary* summary) {
    const std::string label = "scenes/" + scene.file;
    // Checked again because a SceneInfo need not come from ParseSceneList. It must happen before
    // the path is joined: joining an absolute path would replace the scenes folder, and ".." would
    // climb out of it.
    if (!IsPlainSceneName(scene.name) || !IsPlainSceneFile(scene.file)) {
        errors.push_back("scene " + Quote(scene.name) + ": its file " + Quote(scene.file) +
                         " is not a plain file in the scenes folder; nothing is read");
        return std::nullopt;
    }
    std::string text, error;
    if (!ReadTextFile(scenesFolder / scene.file, text, error)) {
        errors.push_back(label + ": " + error);
        return std::nullopt;
    }
    return PrepareSceneText(text, label, errors, summary);
}

// The returned function owns its folder and fallback, so it can outlive this call. Scenes that
// name no file go to the fallback if there is one; the rest are read from disk anew on each call,
// with their faults logged.
ScenePreparer MakeFilePreparer(std::filesystem::path scenesFolder, ScenePreparer fallback) {
    return [folder = std::move(scenesFolder),
            fallback = std::move(fallback)](const SceneInfo& info) -> std::optional<SceneBuild> {
        if (info.file.empty()) {
            if (fallback) return fallback(info);
            Log::Error("scene '" + info.name + "' names no file; nothing loaded");
            return std::nullopt;
        }
        std::vector<std::string> errors;
        auto build = PrepareListedScene(folder, info, errors);
        for (const auto& e : errors)
            Log::Error(e);
        return build;
    };
}

bool InstallSceneFiles(World& world, const std::filesystem::path& scenesFolder) {
    std::vector<std::string> errors;
    auto list = ReadSceneList(scenesFolder / "scenes.json", errors);
    for (const auto& e : errors)
        Log::Error(e);
    // Leaving here keeps the world's earlier list and preparer as they were.
    if (!list) return false;
    SceneState& scenes = world.scenes();
    scenes.list = std::move(*list);
    // The preparer already in place is copied in as the fallback before the new one replaces it,
    // so scenes without a file are still prepared as before.
    scenes.preparer = MakeFilePreparer(scenesFolder, scenes.preparer);
    return true;
}

}  // namespace engine
