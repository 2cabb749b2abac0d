#include "engine/character/character_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/character/capsule_contacts.hpp"
#include "engine/core/input.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
namespace {

constexpr float kSkin = 0.01f;          // metres kept between the body and what it touches
constexpr float kGroundProbe = 0.05f;   // metres the ground rays start above the step height
constexpr float kStepUpSpeed = 3.5f;    // m/s the body rises onto a ledge
constexpr float kMaxFallSpeed = 50.0f;  // m/s
constexpr int kDepenetrationRounds = 4;
constexpr int kMaxSubsteps = 12;

}  // namespace

void CharacterController::Awake() {
    SyncBody();
}

void CharacterController::OnEnable() {
    m_velocity = Vec3(0);
    m_grounded = false;
    m_jumpHeld = true;  // a held jump key does not fire on the first step
}

void CharacterController::SyncBody() {
    Rigidbody* body = m_body.get();
    if (!body) {
        body = GetComponent<Rigidbody>();
        if (!body) body = &gameObject().AddComponent<Rigidbody>();
        m_body.Reset(body);
    }
    if (!body->isKinematic()) body->SetKinematic(true);
    if (body->useGravity()) body->SetUseGravity(false);
    if (!body->freezeRotation()) body->SetFreezeRotation(true);

    CapsuleCollider* capsule = m_capsule.get();
    if (!capsule) {
        capsule = GetComponent<CapsuleCollider>();
        if (!capsule) capsule = &gameObject().AddComponent<CapsuleCollider>();
        m_capsule.Reset(capsule);
    }
    const float r = std::max(radius, 0.05f);
    const float h = std::max(height, 2 * r);
    if (capsule->radius() != r) capsule->SetRadius(r);
    if (capsule->height() != h) capsule->SetHeight(h);
    if (capsule->direction() != 1) capsule->SetDirection(1);
    if (capsule->center() != Vec3(0, h / 2, 0)) capsule->SetCenter(Vec3(0, h / 2, 0));
}

void CharacterController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    SyncBody();

    const Vec3 wanted = WantedVelocity();
    Vec3 flat(m_velocity.x, 0, m_velocity.z);
    const float accel = acceleration * (m_grounded ? 1.0f : std::clamp(airControl, 0.0f, 1.0f));
    flat = math::MoveTowards(flat, wanted, accel * dt);

    const bool jump = jumpInput || (keyboardInput && Input::GetKey(Key::Space));
    float vy = m_velocity.y;
    if (m_grounded && jump && !m_jumpHeld && jumpSpeed > 0) {
        vy = jumpSpeed;
        m_grounded = false;
    }
    m_jumpHeld = jump;
    if (!m_grounded) {
        vy = std::max(vy + Physics::gravity().y * dt, -kMaxFallSpeed);
        // On ground too steep to stand on, the body slides down it.
        if (m_onSteep) {
            const Vec3 n = m_groundNormal;
            Vec3 down = Vec3(0, -1, 0) - n * glm::dot(Vec3(0, -1, 0), n);
            if (math::SqrMagnitude(down) > 1e-6f)
                flat += Vec3(down.x, 0, down.z) * (-Physics::gravity().y * dt);
        }
    } else {
        vy = 0;
    }
    m_velocity = Vec3(flat.x, vy, flat.z);
    Move(m_velocity * dt);
    FaceTowards(wanted, dt);
}

Vec3 CharacterController::WantedVelocity() const {
    float x = moveX, y = moveY;
    bool run = runInput;
    if (keyboardInput) {
        x += Input::GetAxis("Horizontal");
        y += Input::GetAxis("Vertical");
        run = run || Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    }
    if (!std::isfinite(x) || !std::isfinite(y)) return Vec3(0);
    Vec3 input(std::clamp(x, -1.0f, 1.0f), 0, std::clamp(y, -1.0f, 1.0f));
    const float len = math::Magnitude(input);
    if (len < 0.05f) return Vec3(0);
    if (len > 1) input /= len;

    // Without a camera to see from, the world's axes: forward is +Z. (The body's own facing
    // would turn under the input and walk it in circles.)
    Vec3 forward = viewFrom.get() ? viewFrom->forward() : math::kForward;
    forward.y = 0;
    if (math::SqrMagnitude(forward) < 1e-6f) forward = math::kForward;
    forward = math::Normalized(forward);
    const Vec3 right(forward.z, 0, -forward.x);
    return (right * input.x + forward * input.z) * (run ? runSpeed : walkSpeed);
}

void CharacterController::Move(Vec3 motion) {
    SyncBody();
    Transform& t = transform();
    Vec3 position = t.position();
    const float r = std::max(radius, 0.05f);

    // Across the ground, in steps short enough that no wall is jumped over.
    const Vec3 flat(motion.x, 0, motion.z);
    const float flatLength = math::Magnitude(flat);
    const int steps =
        std::clamp(static_cast<int>(std::ceil(flatLength / (r * 0.5f))), 1, kMaxSubsteps);
    const Vec3 part = flat / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        const Vec3 before = position;
        position += part;
        Vec3 push(0);
        Depenetrate(position, push);
        // A ledge above the step height, or ground too steep to walk up, stops the body.
        float groundY = 0;
        Vec3 normal;
        if (FindGround(position, 0.0f, groundY, normal) && groundY > before.y + kSkin &&
            !Walkable(normal)) {
            position = before;
            break;
        }
        // Speed into a wall is lost, speed along it kept.
        const float pushLength = math::Magnitude(Vec3(push.x, 0, push.z));
        if (pushLength > 1e-6f) {
            const Vec3 n = Vec3(push.x, 0, push.z) / pushLength;
            const float into = glm::dot(m_velocity, n);
            if (into < 0) m_velocity -= n * into;
        }
    }

    // Up and down: the ground rays find what the feet stand on. Standing, they follow the
    // ground down as far as a step; falling, as far as this step falls.
    const float rise = motion.y;
    const float snap = m_grounded && rise <= 0 ? std::max(stepHeight, 0.0f) : 0.0f;
    const float reach = std::max(-rise, 0.0f) + snap;
    float groundY = 0;
    Vec3 normal(0, 1, 0);
    const bool found = FindGround(position, reach, groundY, normal);
    m_onSteep = false;
    if (found && rise <= 0 && groundY >= position.y - reach - kSkin) {
        m_groundNormal = normal;
        if (Walkable(normal)) {
            // Up a slope the feet follow the ground; onto a kerb they rise quickly but not in
            // one jump. Downhill and down steps they keep contact.
            const float up = groundY - position.y;
            const float maxUp = flatLength * 1.1f + kStepUpSpeed * Time::fixedDeltaTime();
            position.y = up > 0 ? position.y + std::min(up, maxUp) : groundY;
            m_grounded = true;
            m_velocity.y = 0;
        } else {
            position.y = std::max(groundY, position.y + rise);
            m_grounded = false;
            m_onSteep = true;
            m_velocity.y = std::max(m_velocity.y, 0.0f);
        }
    } else {
        position.y += rise;
        m_grounded = false;
    }
    // A ceiling stops a jump.
    Vec3 push(0);
    Depenetrate(position, push);
    if (push.y < 0 && m_velocity.y > 0) m_velocity.y = 0;

    t.SetPosition(position);
}

bool CharacterController::Walkable(Vec3 normal) const {
    return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

bool CharacterController::IsOwn(const Collider* c) const {
    if (!c) return true;
    const SceneObject& o = c->gameObject();
    return &o == &gameObject() || o.IsDescendantOf(gameObject());
}

bool CharacterController::Ray(Vec3 origin, Vec3 direction, float length, RaycastHit& hit) const {
    float travelled = 0;
    for (int i = 0; i < 3; ++i) {
        if (!Physics::Raycast(origin + direction * travelled, direction, length - travelled,
                              collisionMask, hit))
            return false;
        if (!IsOwn(hit.collider)) {
            hit.distance += travelled;
            return true;
        }
        travelled += hit.distance + 0.01f;
        if (travelled >= length) return false;
    }
    return false;
}

bool CharacterController::FindGround(Vec3 position, float below, float& groundY,
                                     Vec3& normal) const {
    const float r = std::max(radius, 0.05f);
    const float top = position.y + std::max(stepHeight, 0.0f) + kGroundProbe;
    const float length = top - position.y + below + kSkin;
    // The centre first; at a ledge's edge the rim of the feet still stands on it.
    const Vec3 offsets[] = {
        {0.7f * r, 0, 0}, {-0.7f * r, 0, 0}, {0, 0, 0.7f * r}, {0, 0, -0.7f * r}};
    RaycastHit centre;
    const bool centreHit = Ray(Vec3(position.x, top, position.z), Vec3(0, -1, 0), length, centre);
    if (centreHit && Walkable(centre.normal)) {
        groundY = centre.point.y;
        normal = centre.normal;
        return true;
    }
    bool found = false;
    for (const Vec3& o : offsets) {
        RaycastHit hit;
        const Vec3 origin(position.x + o.x, top, position.z + o.z);
        if (!Ray(origin, Vec3(0, -1, 0), length, hit) || !Walkable(hit.normal)) continue;
        if (!found || hit.point.y > groundY) {
            groundY = hit.point.y;
            normal = hit.normal;
            found = true;
        }
    }
    if (found) return true;
    if (!centreHit) return false;
    groundY = centre.point.y;  // ground too steep to stand on
    normal = centre.normal;
    return true;
}

bool CharacterController::Depenetrate(Vec3& position, Vec3& pushSum) {
    const float r = std::max(radius, 0.05f);
    const float h = std::max(height, 2 * r);
    // The wall-facing part of the body: from the step height up to the head. Below it the feet
    // walk onto whatever the ground rays find.
    const float bottom = std::min(std::max(stepHeight, 0.0f) + r, h - r);
    const float top = h - r;
    const Vec3 mid = position + Vec3(0, (bottom + top) / 2, 0);
    Physics::OverlapSphere(mid, (top - bottom) / 2 + r + kSkin, m_nearby, collisionMask);

    bool moved = false;
    for (int round = 0; round < kDepenetrationRounds; ++round) {
        bool any = false;
        for (Collider* c : m_nearby) {
            if (IsOwn(c) || c->isTrigger()) continue;
            capsule_contacts::Contact deepest;
            capsule_contacts::DeepestAgainst(*c, position + Vec3(0, bottom, 0),
                                             position + Vec3(0, top, 0), r + kSkin, deepest);
            if (deepest.depth <= 0) continue;
            Vec3 n = deepest.normal;
            float depth = deepest.depth;
            // The ground is the rays' business: a push upwards becomes a push sideways.
            if (n.y > 0) {
                const Vec3 side(n.x, 0, n.z);
                const float len = math::Magnitude(side);
                if (len < 0.2f) continue;
                depth /= len;
                n = side / len;
            }
            position += n * depth;
            pushSum += n * depth;
            any = true;
        }
        moved = moved || any;
        if (!any) break;
    }
    return moved;
}

void CharacterController::FaceTowards(Vec3 direction, float dt) {
    if (math::SqrMagnitude(direction) < 1e-4f) return;
    Transform& t = transform();
    const Vec3 f = t.forward();
    const float current = glm::degrees(std::atan2(f.x, f.z));
    const float target = glm::degrees(std::atan2(direction.x, direction.z));
    float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
    const float step = turnSpeed * dt;
    delta = std::clamp(delta, -step, step);
    t.SetRotation(math::AngleAxis(current + delta, math::kUp));
}

void CharacterController::Describe(TypeBuilder<CharacterController>& t) {
    t.Summary("The walking character: walks, runs, jumps, steps up kerbs and slides along walls.");
    t.Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("stepHeight", &CharacterController::stepHeight)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("collisionMask", &CharacterController::collisionMask)
        .Field("walkSpeed", &CharacterController::walkSpeed)
        .Field("runSpeed", &CharacterController::runSpeed)
        .Field("acceleration", &CharacterController::acceleration)
        .Field("airControl", &CharacterController::airControl)
        .Field("turnSpeed", &CharacterController::turnSpeed)
        .Field("jumpSpeed", &CharacterController::jumpSpeed)
        .Field("moveX", &CharacterController::moveX)
        .Field("moveY", &CharacterController::moveY)
        .Field("runInput", &CharacterController::runInput)
        .Field("jumpInput", &CharacterController::jumpInput)
        .Field("keyboardInput", &CharacterController::keyboardInput)
        .Field("viewFrom", &CharacterController::viewFrom);
}

namespace {
const engine::Registration<CharacterController> kCharacterController("CharacterController");
}

}  // namespace engine
