#pragma once
// Sampling a model's animation clips: the local pose (position, rotation, scale) each node takes
// at a time of a clip, and blends of poses. Nodes a clip does not move keep the pose they came
// with.

#include <span>

#include "engine/core/math.hpp"
#include "engine/render/model_content.hpp"

namespace engine {

struct NodePose {
    Vec3 position{0};
    Quat rotation = math::Identity();
    Vec3 scale{1};
};

// The nodes' poses as the file places them.
void RestPoses(const ModelContent& model, std::span<NodePose> out);

// Overwrites the nodes `clip` moves with their pose at `time` seconds, wrapping round the clip's
// duration when `loop`; `out` holds one pose per node of the clip's model.
void SampleClip(const ModelClip& clip, float time, bool loop, std::span<NodePose> out);

// `out` = `a` blended towards `b` by `t` (0..1): positions and scales straight, rotations the
// shortest way round.
void BlendPoses(std::span<const NodePose> a, std::span<const NodePose> b, float t,
                std::span<NodePose> out);

}  // namespace engine
