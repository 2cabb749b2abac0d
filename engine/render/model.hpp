#pragma once
// A model file as an asset of a scene: its path inside the project ("data/models/hatchback.glb")
// and, once loaded, what the file holds and the engine materials made from its materials. Every
// placement of the same Model asset shares its meshes and materials; a file read once is shared
// by every Model asset that names it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/render/material.hpp"
#include "engine/render/model_content.hpp"

namespace engine {

class Model : public Asset {
  public:
    std::string path;  // inside the project, as a scene file names it

    // Reads `file` (the path resolved in the project folder). A missing or bad file writes one
    // error line and leaves the model empty: it places no nodes and draws nothing.
    bool Load(const std::filesystem::path& file);
    // Takes content read elsewhere (tests, tools).
    void SetContent(std::shared_ptr<const ModelContent> content);

    bool loaded() const { return m_content != nullptr; }
    // The file's content; an empty model when it was not loaded.
    const ModelContent& content() const;
    // The engine material of the file's material `index`; a light grey "Standard" one for -1
    // or an index the file does not hold.
    const AssetRef<Material>& MaterialAt(int index) const;

  private:
    std::shared_ptr<const ModelContent> m_content;
    std::vector<AssetRef<Material>> m_materials;
    mutable AssetRef<Material> m_default;  // made on first use
};

// The content of a model file, read once and shared until the file changes on disk. Nothing
// and `error` set when it cannot be read or is not a model; `warning` names what was skipped.
std::shared_ptr<const ModelContent> LoadModelFile(const std::filesystem::path& file,
                                                  std::string& error, std::string& warning);

}  // namespace engine
