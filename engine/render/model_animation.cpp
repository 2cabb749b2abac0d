/*
 * Computes node poses from keyed clips. Poses are indexed by node, and callers own the arrays.
 * RestPoses fills in the file's own placement, SampleClip then overwrites just the parts a clip's
 * channels drive, and BlendPoses mixes two finished pose arrays. Starting from the rest pose
 * matters because SampleClip leaves the other values as it found them.
 */
#include "engine/render/model_animation.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The key pair round `time` and how far between them it is.
void Find(const std::vector<float>& times, float time, std::size_t& k, float& t) {
    // Finds the first key strictly later than `time`, so a time exactly on a key starts at that
    // key. With keys 0, 1, 3 and time 2 it gives k = 1 and t = (2 - 1) / 2 = 0.5. Times outside
    // the keys hold the first or last one. `times` must not be empty.
    auto next = std::upper_bound(times.begin(), times.end(), time);
    if (next == times.begin()) {
        k = 0;
        t = 0;
        return;
    }
    if (next == times.end()) {
        k = times.size() - 1;
        t = 0;
        return;
    }
    k = static_cast<std::size_t>(next - times.begin()) - 1;
    const float span = times[k + 1] - times[k];
    t = span > 0 ? (time - times[k]) / span : 0.0f;
}

Quat ToQuat(Vec4 v) {
    // The quaternion constructor takes w first, while the channel stores it last.
    return Quat(v.w, v.x, v.y, v.z);
}

}  // namespace

void RestPoses(const ModelContent& model, std::span<NodePose> out) {
    for (std::size_t i = 0; i < out.size() && i < model.nodes.size(); ++i)
        out[i] = {model.nodes[i].position, model.nodes[i].rotation, model.nodes[i].scale};
}

void SampleClip(const ModelClip& clip, float time, bool loop, std::span<NodePose> out) {
    if (loop && clip.duration > 0) {
        // fmod keeps the sign of its input: with a duration of 2, a time of -0.25 stays -0.25 and
        // the next line makes it 1.75.
        time = std::fmod(time, clip.duration);
        if (time < 0) time += clip.duration;
    }
    for (const ModelChannel& c : clip.channels) {
        if (c.node < 0 || static_cast<std::size_t>(c.node) >= out.size() || c.times.empty())
            continue;
        std::size_t k = 0;
        float t = 0;
        Find(c.times, time, k, t);
        if (c.step) t = 0;
        const Vec4 a = c.values[k];
        // At the last key there is no next value, so b falls back to the last value. Each key
        // needs its own entry in `values`.
        const Vec4 b = c.values[std::min(k + 1, c.values.size() - 1)];
        NodePose& pose = out[static_cast<std::size_t>(c.node)];
        switch (c.path) {
            case ChannelPath::Position:
                pose.position = Vec3(a) + (Vec3(b) - Vec3(a)) * t;
                break;
            case ChannelPath::Scale:
                pose.scale = Vec3(a) + (Vec3(b) - Vec3(a)) * t;
                break;
            case ChannelPath::Rotation:
                pose.rotation = math::Nlerp(ToQuat(a), ToQuat(b), t);
                break;
        }
    }
}

void BlendPoses(std::span<const NodePose> a, std::span<const NodePose> b, float t,
                std::span<NodePose> out) {
    // Each output is computed from the same index of a and b, so `out` may be the same array as
    // either one.
    t = math::Clamp01(t);
    const std::size_t n = std::min({a.size(), b.size(), out.size()});
    for (std::size_t i = 0; i < n; ++i) {
        out[i].position = a[i].position + (b[i].position - a[i].position) * t;
        out[i].scale = a[i].scale + (b[i].scale - a[i].scale) * t;
        out[i].rotation = math::Nlerp(a[i].rotation, b[i].rotation, t);
    }
}

}  // namespace engine
