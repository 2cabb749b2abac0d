/*
 * Poses a model each frame by blending three clips according to ground speed. LateUpdate reads the
 * speed from the controller, or from the distance moved since the last frame, and turns it into
 * two weights, idle to walk and walk to run. One shared phase drives both strides, and the blended
 * pose is written to the model's nodes as local positions and rotations.
 */
#include "engine/character/walk_animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/character/character_controller.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/model_renderer.hpp"

namespace engine {
namespace {
constexpr float kStill = 0.15f;  // m/s below which a person stands
}

void WalkAnimation::Start() {
    m_lastPosition = transform().position();
    m_hasLast = true;
}

float WalkAnimation::GroundSpeed() {
    const float dt = Time::deltaTime();
    if (CharacterController* c = character.get()) {
        const Vec3 v = c->velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
    const Vec3 p = transform().position();
    const Vec3 moved = p - m_lastPosition;
    m_lastPosition = p;
    if (!m_hasLast || dt <= 0) {
        m_hasLast = true;
        return 0;
    }
    return std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
}

void WalkAnimation::LateUpdate() {
    ModelRenderer* placed = model.get();
    if (!placed || !placed->model) return;
    const ModelContent& content = placed->model->content();
    const std::size_t n = content.nodes.size();
    if (m_rest.size() != n) {
        for (auto* poses : {&m_rest, &m_idle, &m_walk, &m_run, &m_pose})
            poses->assign(n, NodePose{});
        RestPoses(content, m_rest);
    }
    const float dt = Time::deltaTime();
    if (dt <= 0) return;  // paused
    m_speed = GroundSpeed();
    const bool airborne = character.get() && !character->isGrounded();
    const ModelClip* idle = content.FindClip(idleClip);
    const ModelClip* walk = content.FindClip(walkClip);
    const ModelClip* run = content.FindClip(runClip);
    const float walkTime = walk && walk->duration > 0 ? walk->duration : 1.0f;
    const float runTime = run && run->duration > 0 ? run->duration : walkTime;
    const float walkPace = std::max(walkSpeed, 0.1f);
    // Run pace stays at least 0.1 above walk pace, so the division below cannot hit zero even when
    // runSpeed is set under walkSpeed.
    const float runPace = std::max(runSpeed, walkPace + 0.1f);
    const float toRun = std::clamp((m_speed - walkPace) / (runPace - walkPace), 0.0f, 1.0f);
    const float moving = m_speed < kStill ? 0.0f : std::clamp(m_speed / walkPace, 0.0f, 1.0f);
    // In the air neither the phase nor the idle time advances. On the ground, walk cadence has a
    // floor of half its normal rate: with walkSpeed 1.6, a speed of 0.4 still strides as if it
    // were 0.8.
    if (!airborne) {
        // Strides a second: each clip's own rate, scaled by how fast the person goes.
        const float rate =
            (1 - toRun) * (std::max(m_speed, walkPace * 0.5f) / walkPace) / walkTime +
            toRun * (m_speed / runPace) / runTime;
        if (moving > 0) m_phase = std::fmod(m_phase + rate * dt, 1.0f);
        m_idleTime += dt;
    }
    // Every buffer restarts from the rest pose, so nothing carries over from the last frame and a
    // missing clip contributes the rest pose.
    std::copy(m_rest.begin(), m_rest.end(), m_idle.begin());
    std::copy(m_rest.begin(), m_rest.end(), m_walk.begin());
    std::copy(m_rest.begin(), m_rest.end(), m_run.begin());
    if (idle) SampleClip(*idle, m_idleTime, true, m_idle);
    // Phase is a fraction of the stride, so both clips are sampled at the same point: at 0.25, a
    // 1.2 s walk is read at 0.3 s and a 0.8 s run at 0.2 s.
    if (walk) SampleClip(*walk, m_phase * walkTime, true, m_walk);
    if (run) SampleClip(*run, m_phase * runTime, true, m_run);
    BlendPoses(m_walk, m_run, toRun, m_pose);
    // The walk-run mix must be ready first, since m_pose is both an input and the output here.
    BlendPoses(m_idle, m_pose, moving, m_pose);
    for (std::size_t i = 0; i < n; ++i) {
        SceneObject* node = placed->NodeObject(static_cast<int>(i));
        // The renderer's own object is skipped, because posing it would overwrite where the model
        // stands.
        if (!node || node == &placed->gameObject()) continue;
        Transform& t = node->transform();
        t.SetLocalPosition(m_pose[i].position);
        t.SetLocalRotation(m_pose[i].rotation);
    }
}

void WalkAnimation::Describe(TypeBuilder<WalkAnimation>& t) {
    t.Summary("Poses a walking person's model from its speed: idle, walk and run blended.")
        .Field("model", &WalkAnimation::model)
        .Field("character", &WalkAnimation::character)
        .Field("walkSpeed", &WalkAnimation::walkSpeed)
        .Field("runSpeed", &WalkAnimation::runSpeed)
        .Field("idleClip", &WalkAnimation::idleClip)
        .Field("walkClip", &WalkAnimation::walkClip)
        .Field("runClip", &WalkAnimation::runClip);
}

namespace {
const engine::Registration<WalkAnimation> kWalkAnimation("WalkAnimation");
}

}  // namespace engine
