#pragma once
// The art kit: every model of the game, made in code and written as glTF binaries into
// data/models/. The same build always writes the same bytes, so the committed files can be
// checked against what the kit makes (like the city's scenes).

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artkit/glb_writer.hpp"

namespace artkit {

// How near the camera detail is drawn (metres). Few distances keep the city's merged batches
// few: the renderer merges only renderers drawn to the same distance.
inline constexpr float kNearDetail = 130.0f;  // window frames, furniture, crossings' stripes
inline constexpr float kTallDetail = 250.0f;  // lamps and traffic lights

struct ModelFile {
    std::string name;  // file name without ".glb"
    GlbDocument document;
};

// Every model, in a fixed order.
std::vector<ModelFile> AllModels();

// The parts of the kit, each adding its models.
void AddVehicles(std::vector<ModelFile>& out);
void AddPeople(std::vector<ModelFile>& out);
void AddBuildings(std::vector<ModelFile>& out);
void AddStreetFurniture(std::vector<ModelFile>& out);
void AddGround(std::vector<ModelFile>& out);

// Material sets the models share, added to a document: their indices there.
struct VehicleMaterials {
    int paint, detail, lamp, brake;
};
VehicleMaterials AddVehicleMaterials(GlbDocument& doc, unsigned paint);
// A matte, vertex-coloured material ("Surface"), a glossy one ("Glass") and an emissive one
// ("Glow", lit by the vertex colours).
struct SceneryMaterials {
    int surface, glass, glow;
};
SceneryMaterials AddSceneryMaterials(GlbDocument& doc);

// A node of `doc` made from what `parts` holds (emptied); its index.
int AddNode(GlbDocument& doc, const std::string& name, int parent, glm::vec3 position,
            std::vector<GlbPrimitive> parts, glm::quat rotation = glm::quat(1, 0, 0, 0));

}  // namespace artkit
