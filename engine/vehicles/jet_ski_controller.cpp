/*
 * Keeps the hull afloat with upward forces at four corners, then pushes, turns and leans it while
 * at least one corner is under water. Trigger contacts store the water volume; in each physics
 * step Float measures against it and must run before Drive, which scales its forces by the wet
 * corners Float counted. Float also forgets the volume once no corner lies over it. The step
 * leaves a wet flag and a load behind, which Update combines with the speed to drive the engine
 * sound.
 */
#include "engine/vehicles/jet_ski_controller.hpp"
#include "engine/vehicles/vehicle_input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
namespace {

constexpr float kMsToKmh = 3.6f;
constexpr float kGovernorBand = 4.0f;      // km/h
constexpr float kSteerFullAt = 6.0f;       // m/s: below this the jet turns the hull less
constexpr float kYawResponse = 4.0f;       // 1/s: how quickly the yaw rate follows the bars
constexpr float kRollStiffness = 120.0f;   // 1/s^2 per radian
// Below the critical 2 * sqrt(120), about 21.9, so the lean answers quickly at the price of a
// slight overshoot.
constexpr float kRollDamping = 14.0f;      // 1/s
constexpr float kAngularWaterDrag = 1.5f;  // 1/s of the tumbling taken out by the water
constexpr float kMaxSubmersion = 0.6f;     // metres: deeper than this lifts no more

// The top of a water volume (metres) and whether `point` lies over or under it.
bool WaterTop(const Collider& water, Vec3 point, float& top) {
    const Transform& t = water.transform();
    const Vec3 scale = t.lossyScale();
    if (water.shape() == ColliderShape::Box) {
        const auto& box = static_cast<const BoxCollider&>(water);
        const Vec3 half = box.size() * glm::abs(scale) * 0.5f;
        const Vec3 centre = t.TransformPoint(box.center());
        const Quat r = t.rotation();
        // Undoes the rotation but not the scale, so the result is in metres like half.
        const Vec3 local = glm::inverse(r) * (point - centre);
        // Height is left out on purpose: a point above or below the box still gets a surface
        // height, and the caller works out the depth.
        if (std::fabs(local.x) > half.x || std::fabs(local.z) > half.z) return false;
        const Vec3 ax = r * math::kRight, ay = r * math::kUp, az = r * math::kForward;
        // Height of the box's highest corner, however it is turned; an upright box 2 m tall gives
        // centre.y + 1. The surface is taken as level at that height.
        top = centre.y + std::fabs(ax.y) * half.x + std::fabs(ay.y) * half.y +
              std::fabs(az.y) * half.z;
        return true;
    }
    // Spheres and capsules: the highest point, over a circle of their radius.
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const Vec3 centre = t.TransformPoint(water.center());
    float radius = 0.5f, extra = 0.0f;
    if (water.shape() == ColliderShape::Sphere) {
        radius = static_cast<const SphereCollider&>(water).radius() * s;
    } else {
        const auto& c = static_cast<const CapsuleCollider&>(water);
        radius = c.radius() * s;
        // An upright capsule adds its straight part: height 4 and radius 1 give extra 1, so the
        // top is 2 m above the centre.
        if (c.direction() == 1) extra = std::max(0.0f, c.height() * s / 2 - radius);
    }
    const float dx = point.x - centre.x, dz = point.z - centre.z;
    if (dx * dx + dz * dz > radius * radius) return false;
    top = centre.y + radius + extra;
    return true;
}

}  // namespace

float JetSkiController::speed() const {
    // Reads the cached body without searching for one, so the speed is 0 until FixedUpdate has
    // found it. Vertical motion counts too.
    const Rigidbody* body = m_body.get();
    return body ? math::Magnitude(body->velocity()) * kMsToKmh : 0.0f;
}

void JetSkiController::Awake() {
    m_waterSeen = false;
}

void JetSkiController::OnDisable() {
    // Update feeds the sound, so the layers are silenced here; dropping the water makes a
    // re-enabled jet ski wait for a new contact.
    m_sound.Stop();
    m_water.Reset();
    m_waterSeen = false;
}

void JetSkiController::OnTriggerEnter(Collider& other) {
    OnTriggerStay(other);
}

void JetSkiController::OnTriggerStay(Collider& other) {
    // Also runs on stay contacts, so a volume that Float has dropped is picked up again while the
    // contact lasts. With overlapping volumes the last one reported wins.
    if (other.isTrigger() && other.CompareTag(waterTag)) m_water.Reset(&other);
}

Rigidbody* JetSkiController::Body() {
    if (Rigidbody* b = m_body.get()) return b;
    Rigidbody* found = FindVehicleBody(*this, nullptr, "floats", m_reportedNoBody);
    m_body.Reset(found);
    return found;
}

bool JetSkiController::WaterHeightAt(Vec3 point, float& height) const {
    const Collider* water = m_water.get();
    if (!water || !water->isActiveAndEnabled()) return false;
    return WaterTop(*water, point, height);
}

void JetSkiController::FixedUpdate() {
    Rigidbody* body = Body();
    if (!body || body->isKinematic()) return;

    const SceneObject* driver = driverObject.get();
    // With nobody riding, the pedals below are all zero, but the hull still floats and drags.
    const bool driven = !driver || driver->activeInHierarchy();
    const Pedals pedals =
        driven ? CombinePedals(throttleInput, brakeInput, steerInput, keyboardInput) : Pedals{};
    const float throttle = pedals.throttle, brake = pedals.brake, steer = pedals.steer;

    const int submerged = Float(*body);
    m_waterSeen = submerged > 0;
    if (m_waterSeen) Drive(*body, throttle, brake, steer, submerged);
    // The brake is the reverse jet, so it loads the engine just as the throttle does.
    m_load = m_waterSeen ? std::max(throttle, brake) : 0.0f;
}

int JetSkiController::Float(Rigidbody& body) {
    const Transform& t = body.transform();
    const float mass = body.mass();
    const float g = std::max(0.1f, -Physics::gravity().y);
    // The floor keeps the stiffness below finite when draft is 0. Each corner carries a quarter of
    // the weight at this depth: 300 kg with g 9.81 and draft 0.22 needs about 3344 N/m per corner.
    const float depthAtRest = std::max(draft, 0.02f);
    const float share = topSpeed > 0 ? std::clamp(speed() / topSpeed, 0.0f, 1.0f) : 0.0f;
    // At speed the hull planes: it rides higher, as if the water pushed harder.
    const float stiffness = mass * g / (4.0f * depthAtRest) * (1.0f + planingLift * share);
    // Over four corners this sums to 2 * mass * buoyancyDamping, which makes the bobbing shrink at
    // buoyancyDamping per second.
    const float damping = mass / 4.0f * buoyancyDamping * 2.0f;

    const float halfL = hullLength / 2, halfW = hullWidth / 2;
    // Corners sit at the object's own height, so draft is measured from its origin. Lifting each
    // one separately also rights a tilted hull, since the deeper side is pushed harder.
    const Vec3 corners[4] = {
        {-halfW, 0, halfL}, {halfW, 0, halfL}, {-halfW, 0, -halfL}, {halfW, 0, -halfL}};
    int submerged = 0, overWater = 0;
    for (const Vec3& c : corners) {
        const Vec3 p = t.TransformPoint(c);
        float surface = 0;
        if (!WaterHeightAt(p, surface)) continue;
        // Counted before the depth test, so a hull jumping above the surface keeps its water
        // volume and can land in it again.
        ++overWater;
        const float depth = surface - p.y;
        if (depth <= 0) continue;
        ++submerged;
        const float verticalSpeed = body.GetPointVelocity(p).y;
        // Clamped at zero because water pushes up but does not pull a rising hull back down.
        const float lift =
            std::max(0.0f, stiffness * std::min(depth, kMaxSubmersion) - damping * verticalSpeed);
        body.AddForceAtPosition(Vec3(0, lift, 0), p);
    }
    if (overWater == 0) m_water.Reset();  // left the water volume altogether
    return submerged;
}

void JetSkiController::Drive(Rigidbody& body, float throttle, float brake, float steer,
                             int submerged) {
    const Transform& t = body.transform();
    const float mass = body.mass();
    // Share of corners under water; it scales each force and torque below, so a hull half out of
    // the water is driven and held half as much.
    const float wet = static_cast<float>(submerged) / 4.0f;
    Vec3 forward = t.forward();
    forward.y = 0;
    // With the bow pointing almost straight up or down there is no heading to push along.
    if (math::SqrMagnitude(forward) < 1e-6f) return;
    forward = math::Normalized(forward);
    // The heading turned a quarter to the right: forward (0, 0, 1) gives (1, 0, 0).
    const Vec3 right(forward.z, 0, -forward.x);
    const Vec3 v = body.velocity();
    const float along = glm::dot(v, forward);
    const float across = glm::dot(v, right);
    const float kmh = speed();

    // The jet: forward or reverse, fading out at the top speed.
    const float governor = std::clamp((topSpeed - kmh) / kGovernorBand, 0.0f, 1.0f);
    // The governor limits just the forward jet: with topSpeed 80 it gives half thrust at 78 km/h
    // and none from 80. Reverse thrust has no such limit.
    const float push = throttle * thrust * governor - brake * reverseThrust;
    body.AddForce(forward * (push * wet));

    // The water holds the hull: little along it, much across it (the keel).
    body.AddForce(-(forward * (along * forwardDrag) + right * (across * sidewaysDrag)) *
                  (mass * wet));

    // Turning the jet swings the stern; the rider leans into the turn.
    const Vec3 omega = body.angularVelocity();
    const float grip = std::clamp(std::fabs(along) / kSteerFullAt, 0.0f, 1.0f);
    // Steering needs motion: at 3 m/s the grip is 0.5, at rest 0. Going backwards flips the turn,
    // as the stern then leads.
    const float wantedYaw = glm::radians(steer * turnRate) * grip * (along < 0 ? -1.0f : 1.0f);
    const float yawAccel = (wantedYaw - omega.y) * kYawResponse;
    // Acceleration mode keeps the response the same whatever the hull's mass.
    body.AddTorque(Vec3(0, yawAccel * wet, 0), ForceMode::Acceleration);

    const Vec3 up = t.up();
    // The dot product is the sine of the lean, positive to the right; the clamp keeps rounding
    // from pushing asin out of its domain.
    const float lean = glm::degrees(std::asin(std::clamp(glm::dot(up, right), -1.0f, 1.0f)));
    const float wantedLean = steer * leanAngle * grip;
    // Negated so that tipping right is positive, matching lean; the torque below is negated for
    // the same reason.
    const float leanRate = -glm::dot(omega, t.forward());
    const float leanAccel =
        kRollStiffness * glm::radians(wantedLean - lean) - kRollDamping * leanRate;
    body.AddTorque(-t.forward() * (leanAccel * wet), ForceMode::Acceleration);
    // Acts on all axes, yaw included, so it also works against the turn requested above.
    body.AddTorque(-omega * (kAngularWaterDrag * wet), ForceMode::Acceleration);
}

void JetSkiController::Update() {
    // Idles at 0.2 and reaches 1 at top speed; 40 of 80 km/h gives 0.6. The floor of 1 avoids
    // dividing by zero.
    const float revs = std::clamp(0.2f + 0.8f * speed() / std::max(topSpeed, 1.0f), 0.0f, 1.0f);
    // The engine counts as running once a body is found, ridden or not; out of the water the revs
    // hold at 0.3.
    m_sound.Update(engineSound.get(), m_body.get() != nullptr, m_waterSeen ? revs : 0.3f, m_load);
}

void JetSkiController::Describe(TypeBuilder<JetSkiController>& t) {
    t.Summary("The drivable jet ski: floats, turns and speeds over the water.");
    t.Field("engineSound", &JetSkiController::engineSound)
        .Field("waterTag", &JetSkiController::waterTag)
        .Field("hullLength", &JetSkiController::hullLength)
        .Field("hullWidth", &JetSkiController::hullWidth)
        .Field("draft", &JetSkiController::draft)
        .Field("buoyancyDamping", &JetSkiController::buoyancyDamping)
        .Field("planingLift", &JetSkiController::planingLift)
        .Field("thrust", &JetSkiController::thrust)
        .Field("reverseThrust", &JetSkiController::reverseThrust)
        .Field("topSpeed", &JetSkiController::topSpeed)
        .Field("turnRate", &JetSkiController::turnRate)
        .Field("leanAngle", &JetSkiController::leanAngle)
        .Field("forwardDrag", &JetSkiController::forwardDrag)
        .Field("sidewaysDrag", &JetSkiController::sidewaysDrag)
        .Field("throttleInput", &JetSkiController::throttleInput)
        .Field("brakeInput", &JetSkiController::brakeInput)
        .Field("steerInput", &JetSkiController::steerInput)
        .Field("keyboardInput", &JetSkiController::keyboardInput)
        .Field("driverObject", &JetSkiController::driverObject);
}

namespace {
const engine::Registration<JetSkiController> kJetSkiController("JetSkiController");
}

}  // namespace engine
