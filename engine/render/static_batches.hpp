#pragma once
// Static scenery merged for drawing. The ground is cut into square cells (a city block each);
// in every cell, the static mesh renderers of one layer and one look (shader, texture, metallic,
// glossiness, emission, sides, shadow receiving) become one mesh in world space with their
// material colours baked into the vertex colours, and everything in the cell that casts shadows
// becomes one more mesh for the shadow passes; far off, a cell draws its baked batches merged
// from coarser copies of the meshes. A cell is merged again, before the next frame is
// prepared, when a static renderer in it is switched on or off.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

class MeshRenderer;

class StaticBatches {
  public:
    struct Batch {
        std::shared_ptr<Mesh> mesh;   // world space
        AssetRef<Material> material;  // the look (its colour is baked in)
        int layer = 0;
        bool receiveShadows = true;
        float drawDistance = 0;  // drawn only nearer than this (0: any distance)
        int renderers = 0;       // how many renderers it holds
        Bounds bounds;           // what it holds, in world space
    };
    struct Cell {
        int x = 0, z = 0;
        std::vector<Batch> batches;
        // The same scenery with its detail joined in, a draw less for each distance: drawn
        // instead of `batches` while the cell is nearer than `wholeWithin` (0: the cell has no
        // detail, and no whole batches).
        std::vector<Batch> whole;
        float wholeWithin = 0;
        // `batches` again with the baked ones' meshes coarser (CoarserCopy), for drawing
        // beyond StaticBatches::farBeyond() and in maps from above; empty without far copies.
        std::vector<Batch> far;
        // Every shadow caster of the cell, by layer and quarter of the cell (the sun's boxes
        // near the camera are small: a quarter culls finer than the whole block).
        std::vector<Batch> casters;
        Bounds bounds;
        std::vector<MeshRenderer*> members;
        bool dirty = false;
    };

    // Metres a side of a cell; set before the first static renderer comes.
    void SetCellSize(float metres);
    float cellSize() const { return m_cellSize; }
    // Beyond `metres` a cell draws its far copies, made within `maxError` units of the scenery
    // (0 metres: no far copies). Set before the first static renderer comes.
    void SetFarCopies(float metres, float maxError);
    float farBeyond() const { return m_farBeyond; }

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    bool Holds(const MeshRenderer& renderer) const { return m_cellOf.count(&renderer) != 0; }

    // Merges the cells that changed; the preparation of a frame calls it first.
    void Update();
    const std::vector<Cell>& cells() const { return m_cells; }
    int rebuilds() const { return m_rebuilds; }  // cells merged so far (tests)

  private:
    int CellIndex(int x, int z);
    void Rebuild(Cell& cell);
    void JoinDetail(Cell& cell);
    const MeshData& CoarserOf(const Mesh& mesh);

    float m_cellSize = 70.0f;
    // At 120 m a pixel of a 1280-wide view is some 13 cm across: 10 cm moves nothing visibly.
    float m_farBeyond = 120.0f;
    float m_farError = 0.1f;
    // The far copies of the meshes merged in this Update (shared meshes come many times).
    struct Coarser {
        uint32_t revision = 0;
        MeshData data;
    };
    std::unordered_map<const Mesh*, Coarser> m_coarser;
    std::vector<Cell> m_cells;
    std::unordered_map<long long, int> m_cellIndex;         // packed (x, z) -> index
    std::unordered_map<const MeshRenderer*, int> m_cellOf;  // renderer -> cell index
    bool m_anyDirty = false;
    int m_rebuilds = 0;
};

}  // namespace engine
