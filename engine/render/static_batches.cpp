/*
 * Assigns static renderers to square grid cells and merges the members of a cell into world-space
 * meshes. Add and Remove only change membership and mark the cell dirty; the merging waits for
 * Update, so many changes to a cell cost one Rebuild. Rebuild sorts members into batches by look,
 * copies their geometry in through Append, collects shadow casters separately and ends with
 * JoinDetail, which reads the finished batch meshes. Cells are referred to by index and are not
 * erased, so stored indices survive growth of the vector. Members are plain pointers: a renderer
 * must be removed before it is destroyed.
 */
#include "engine/render/static_batches.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/mesh_lod.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sunlight.hpp"

namespace engine {
namespace {

// Going through uint32_t keeps a negative z from spreading its sign bits over the half that holds
// x: (1, -1) packs to 0x00000001FFFFFFFF.
long long Key(int x, int z) {
    return (static_cast<long long>(x) << 32) ^ static_cast<long long>(static_cast<uint32_t>(z));
}

// Appends `mesh` carried by `model` into `out`, its vertex colours times `color`. With `bake`,
// each vertex takes the light of the one sun in its colours instead (see Mesh::bakedLight).
void Append(const MeshData& mesh, const Mat4& model, Vec4 color, const Material* bake,
            MeshData& out) {
    static const Sunlight kSun;
    // Keeps normals at right angles to their surface under uneven scale: with a scale of (2, 1,
    // 1), a normal along (1, 1, 0) turns to (0.5, 1, 0) before it is normalised.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    const auto base = static_cast<uint32_t>(out.vertices.size());
    const float metallic = bake ? bake->GetFloat("_Metallic") : 0.0f;
    const float glossiness =
        bake && bake->HasProperty("_Glossiness") ? bake->GetFloat("_Glossiness") : 0.5f;
    // The vertices of a flat face share their colour and normal, so their light is worked out
    // once for the run of them.
    Vec3 litAlbedo{-1}, litEmission{-1}, litNormal{0};
    // Reused while albedo, emission and normal all equal the remembered ones. The remembered
    // normal starts at zero, which no w.normal equals, so the first vertex computes its light.
    SurfaceLight light{};
    for (const Vertex& v : mesh.vertices) {
        Vertex w = v;
        w.position = Vec3(model * Vec4(v.position, 1.0f));
        const Vec3 n = normal * v.normal;
        // A normal too short to normalise is replaced by straight up instead of being divided by
        // almost zero.
        const float length = glm::length(n);
        w.normal = length > 1e-12f ? n / length : Vec3{0, 1, 0};
        w.color = v.color * color;
        if (bake) {
            // Emission is tinted by the mesh's own vertex colour, before the material colour is
            // multiplied in.
            const Vec3 albedo(w.color), emission = bake->emission * Vec3(v.color);
            if (albedo != litAlbedo || emission != litEmission || w.normal != litNormal) {
                light = LightSurface(kSun, albedo, metallic, glossiness, emission, w.normal);
                litAlbedo = albedo;
                litEmission = emission;
                litNormal = w.normal;
            }
            // Six colour channels go into the vertex: the lit colour in rgb, the shaded blue in
            // alpha and the shaded red and green in uv. The uv is free because only materials
            // without a texture are baked. The albedo has to be read before this overwrites it.
            w.color = Vec4(light.lit, light.shaded.b);
            w.uv = Vec2(light.shaded.r, light.shaded.g);
        }
        out.vertices.push_back(w);
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        out.indices.push_back(base + mesh.indices[t]);
        // A mirroring transform turns the triangles over: swap two corners back.
        out.indices.push_back(base + mesh.indices[t + (mirrored ? 2 : 1)]);
        out.indices.push_back(base + mesh.indices[t + (mirrored ? 1 : 2)]);
    }
}

// Lit surfaces without a texture take their light baked into their vertices; the shader then
// only looks up the shadow.
bool Bakes(const Material& m) {
    return m.shader() == "Standard" && !m.mainTexture;
}

}  // namespace

void StaticBatches::SetCellSize(float metres) {
    // At least one metre, since Add and Rebuild divide by it.
    m_cellSize = std::max(metres, 1.0f);
}

void StaticBatches::SetFarCopies(float metres, float maxError) {
    // Zero or a negative distance turns the far copies off in Rebuild.
    m_farBeyond = std::max(metres, 0.0f);
    m_farError = std::max(maxError, 0.0f);
}

// Makes the coarser copy on the first request for a mesh and again when its revision has changed.
// A new entry starts with revision 0, which a mesh might also have, so `added` is tested as well.
const MeshData& StaticBatches::CoarserOf(const Mesh& mesh) {
    auto [it, added] = m_coarser.try_emplace(&mesh);
    if (added || it->second.revision != mesh.revision()) {
        CoarserCopy(mesh.data, m_farError, it->second.data);
        it->second.revision = mesh.revision();
    }
    return it->second.data;
}

int StaticBatches::CellIndex(int x, int z) {
    // The index offered is the one the next cell will get, so a new entry must be followed at once
    // by the emplace_back below to keep map and vector in step.
    auto [it, made] = m_cellIndex.try_emplace(Key(x, z), static_cast<int>(m_cells.size()));
    if (made) {
        Cell& c = m_cells.emplace_back();
        c.x = x;
        c.z = z;
    }
    return it->second;
}

void StaticBatches::Add(MeshRenderer& r) {
    if (m_cellOf.count(&r)) return;
    // The centre of the bounds alone decides the cell; a mesh reaching over an edge still goes
    // wholly into one.
    const Bounds world = r.DrawnMesh().bounds().Transformed(r.transform().localToWorldMatrix());
    const Vec3 c = world.centre();
    // Floor, not a plain cast, which rounds towards zero: with 70 m cells, x = -10 belongs to cell
    // -1, while a cast would put it in cell 0 together with x = 10.
    const int index = CellIndex(static_cast<int>(std::floor(c.x / m_cellSize)),
                                static_cast<int>(std::floor(c.z / m_cellSize)));
    m_cellOf[&r] = index;
    // Fetched only after CellIndex, which may grow m_cells and move its elements.
    Cell& cell = m_cells[static_cast<std::size_t>(index)];
    cell.members.push_back(&r);
    cell.dirty = true;
    m_anyDirty = true;
}

void StaticBatches::Remove(MeshRenderer& r) {
    // Uses the cell recorded by Add and not the present position, so a renderer that has moved
    // since is still found.
    auto it = m_cellOf.find(&r);
    if (it == m_cellOf.end()) return;
    Cell& cell = m_cells[static_cast<std::size_t>(it->second)];
    std::erase(cell.members, &r);
    cell.dirty = true;
    m_anyDirty = true;
    m_cellOf.erase(it);
}

void StaticBatches::Update() {
    if (!m_anyDirty) return;
    m_anyDirty = false;
    for (Cell& cell : m_cells)
        if (cell.dirty) Rebuild(cell);
    // Meshes may go before the next merge, and a new one may take an old one's address.
    m_coarser.clear();
}

void StaticBatches::Rebuild(Cell& cell) {
    cell.dirty = false;
    ++m_rebuilds;
    cell.batches.clear();
    cell.casters.clear();
    cell.far.clear();
    cell.bounds = Bounds{};
    const bool farCopies = m_farBeyond > 0;
    // Parallel lists: meshes[k] and farMeshes[k] belong to batches[k], and casterMeshes[s] and
    // casterKeys[s] to casters[s]. They must grow together. Geometry gathers here first, so each
    // Mesh is made once from complete data.
    std::vector<MeshData> meshes, farMeshes, casterMeshes;
    std::vector<int> casterKeys;
    for (MeshRenderer* r : cell.members) {
        const Mesh& mesh = r->DrawnMesh();
        const Mat4 model = r->transform().localToWorldMatrix();
        cell.bounds.Add(mesh.bounds().Transformed(model));
        const AssetRef<Material>& material =
            r->sharedMaterial ? r->sharedMaterial : DefaultMaterial();
        const Color c = material->color;
        const int layer = r->gameObject().layer();
        // Surfaces whose light is baked carry all of their look in their vertices: any two
        // drawn from the same sides share a batch.
        const auto joins = [&](const Batch& b) {
            if (b.layer != layer || b.receiveShadows != r->receiveShadows ||
                b.drawDistance != r->drawDistance)
                return false;
            if (Bakes(*b.material) && Bakes(*material))
                return b.material->doubleSided == material->doubleSided;
            return SameLook(*b.material, *material);
        };
        std::size_t k = 0;
        // Takes the first batch that fits; k equal to the size means none did, and a new one is
        // opened.
        while (k < cell.batches.size() && !joins(cell.batches[k]))
            ++k;
        if (k == cell.batches.size()) {
            cell.batches.push_back(
                {nullptr, material, layer, r->receiveShadows, r->drawDistance, 0, Bounds{}});
            meshes.emplace_back();
            farMeshes.emplace_back();
        }
        ++cell.batches[k].renderers;
        // Lit surfaces without a texture take their light baked; the shader then only looks
        // up the shadow.
        const bool bake = Bakes(*cell.batches[k].material);
        // Lit with the renderer's own material, not the batch's, because baked surfaces sharing a
        // batch may differ in metallic, glossiness and emission. The material's alpha is replaced
        // by 1.
        Append(mesh.data, model, Vec4(c.r, c.g, c.b, 1.0f), bake ? material.get() : nullptr,
               meshes[k]);
        // Only baked batches get coarser: a texture's look depends on its corners' places.
        if (farCopies && bake)
            Append(CoarserOf(mesh), model, Vec4(c.r, c.g, c.b, 1.0f), material.get(), farMeshes[k]);
        cell.batches[k].bounds.Add(mesh.bounds().Transformed(model));
        // The renderer is already in its visible batch here; only the caster part is skipped.
        if (!r->castShadows) continue;
        const Bounds world = mesh.bounds().Transformed(model);
        // The fraction of the position within the cell picks the quarter. With 70 m cells, a
        // centre at x = 50, z = 20 gives 0.71 and 0.29, so quarter 1; on layer 2 the key is 2 * 4
        // + 1 = 9.
        const Vec3 in = world.centre() / m_cellSize;
        const int quarter =
            (in.x - std::floor(in.x) >= 0.5f ? 1 : 0) + (in.z - std::floor(in.z) >= 0.5f ? 2 : 0);
        const int key = layer * 4 + quarter;
        std::size_t s = 0;
        while (s < cell.casters.size() && casterKeys[s] != key)
            ++s;
        if (s == cell.casters.size()) {
            // Look and draw distance play no part in the key, so casters of different materials
            // merge under the default one.
            cell.casters.push_back({nullptr, DefaultMaterial(), layer, false, 0, 0, Bounds{}});
            casterMeshes.emplace_back();
            casterKeys.push_back(key);
        }
        ++cell.casters[s].renderers;
        cell.casters[s].bounds.Add(world);
        Append(mesh.data, model, Vec4(1), nullptr, casterMeshes[s]);
    }
    for (std::size_t k = 0; k < cell.batches.size(); ++k) {
        Batch& batch = cell.batches[k];
        batch.mesh = std::make_shared<Mesh>(std::move(meshes[k]));
        batch.mesh->bakedLight = Bakes(*batch.material);
        if (!farCopies) continue;
        // Copied after batch.mesh is set, so an unbaked batch shares its mesh with the near
        // version, and far[k] matches batches[k].
        Batch& far = cell.far.emplace_back(batch);
        if (batch.mesh->bakedLight) {
            far.mesh = std::make_shared<Mesh>(std::move(farMeshes[k]));
            far.mesh->bakedLight = true;
        }
    }
    for (std::size_t s = 0; s < cell.casters.size(); ++s)
        cell.casters[s].mesh = std::make_shared<Mesh>(std::move(casterMeshes[s]));
    JoinDetail(cell);
}

// Finds the shortest draw distance above 0 in the cell: distances of 0, 80 and 50 give 50. Nearer
// than that no batch is cut off by its distance, so batches differing only in it can be one mesh.
void StaticBatches::JoinDetail(Cell& cell) {
    cell.whole.clear();
    cell.wholeWithin = 0;
    for (const Batch& b : cell.batches)
        if (b.drawDistance > 0 && (cell.wholeWithin == 0 || b.drawDistance < cell.wholeWithin))
            cell.wholeWithin = b.drawDistance;
    if (cell.wholeWithin == 0) return;
    // Batches that differ only in their draw distance, joined.
    std::vector<std::vector<const Batch*>> groups;
    // The groups point into cell.batches, which must not change until they have been joined.
    for (const Batch& b : cell.batches) {
        // Has to compare the same things as `joins` in Rebuild, apart from the draw distance; a
        // new criterion there belongs here too.
        auto same = [&](const std::vector<const Batch*>& g) {
            const Batch& a = *g.front();
            return a.layer == b.layer && a.receiveShadows == b.receiveShadows &&
                   (Bakes(*a.material) && Bakes(*b.material)
                        ? a.material->doubleSided == b.material->doubleSided
                        : SameLook(*a.material, *b.material));
        };
        auto g = std::find_if(groups.begin(), groups.end(), same);
        if (g == groups.end())
            groups.push_back({&b});
        else
            g->push_back(&b);
    }
    for (const auto& g : groups) {
        // A group of one keeps sharing its batch's mesh; only larger groups copy geometry. The
        // distance becomes 0 because wholeWithin now sets the limit.
        Batch joined = *g.front();
        joined.drawDistance = 0;
        if (g.size() > 1) {
            MeshData data;
            joined.renderers = 0;
            joined.bounds = Bounds{};
            for (const Batch* b : g) {
                // Each batch's indices count from its own first vertex, so they are shifted by the
                // vertices already joined.
                const auto base = static_cast<uint32_t>(data.vertices.size());
                data.vertices.insert(data.vertices.end(), b->mesh->data.vertices.begin(),
                                     b->mesh->data.vertices.end());
                for (uint32_t i : b->mesh->data.indices)
                    data.indices.push_back(base + i);
                joined.renderers += b->renderers;
                joined.bounds.Add(b->bounds);
            }
            const bool baked = g.front()->mesh->bakedLight;
            joined.mesh = std::make_shared<Mesh>(std::move(data));
            joined.mesh->bakedLight = baked;
        }
        cell.whole.push_back(std::move(joined));
    }
}

}  // namespace engine
