#pragma once
// Small models for the model tests: a little car written by the art kit's writer, and a
// hand-written glTF triangle whose parts a test can break.

#include <string>

#include "tools/artkit/glb_writer.hpp"

namespace testing_models {

artkit::GlbNode Node(const std::string& name, int parent, glm::vec3 position = glm::vec3(0));

// "Car" (a root without a mesh) with "Body" (two boxes: "Paint", double-sided, and "Lamp",
// see-through and glowing three times over) and "WheelFL" (front left, its Y axis turned to
// the car's right).
artkit::GlbDocument LittleCar();

// A .gltf text: one triangle (0,0,0) (1,0,0) (0,1,0) in glTF's axes, without normals, indexed.
// `positionAccessor` adds or replaces keys of the POSITION accessor ("\"count\": 30");
// `thirdIndex` replaces the last index ("7"); `nodes` replaces the node list's contents.
std::string Triangle(const std::string& positionAccessor, const std::string& thirdIndex,
                     const std::string& nodes = R"({"mesh": 0})");

}  // namespace testing_models
