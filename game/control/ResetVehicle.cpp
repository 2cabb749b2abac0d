/*
 * Times how long the vehicle has been tipped over and, on request, counts down to setting it
 * upright. Update runs the tip timer, then the countdown or the R key, then the control's
 * visibility, so the control reflects what changed in the same frame. Reset only starts the
 * countdown; PutUpright does the move when it runs out.
 */
#include "game/control/ResetVehicle.hpp"

#include <cmath>

#include "engine/core/input.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/gps/GPS.hpp"

namespace game {
namespace {
constexpr float kLift = 0.4f;  // metres above the road the vehicle is set down
}

void ResetVehicle::Update() {
    engine::Rigidbody* vehicle = body.get();
    if (!vehicle) {
        (void)*body;  // one error line; nothing to put back
        return;
    }
    const engine::SceneObject* driver = driverObject.get();
    // With no driver object set, the vehicle counts as driven all the time.
    const bool driven = !driver || driver->activeInHierarchy();
    const float upright = vehicle->transform().up().y;
    // The up vector's y is 1 upright, 0 on the side and -1 on the roof. At 60 degrees the cosine
    // is 0.5, so anything below 0.5 is tipped.
    const bool over = upright < std::cos(glm::radians(tiltDegrees));
    // One frame back within the limit clears the timer, so the tipping has to be continuous.
    m_tippedFor = over ? m_tippedFor + engine::Time::deltaTime() : 0.0f;
    // A countdown once begun runs to its end, even if the driver leaves or the vehicle rights
    // itself meanwhile.
    if (resetting()) {
        m_resetIn -= engine::Time::deltaTime();
        if (m_resetIn <= 0) {
            m_resetIn = -1;
            PutUpright(*vehicle);
        }
    } else if (driven && tipped() && engine::Input::GetKeyDown(engine::Key::R)) {
        Reset();
    }
    if (engine::SceneObject* control = button.get())
        control->SetActive(driven && (tipped() || resetting()));
}

void ResetVehicle::Reset() {
    // Refusing a second press keeps it from starting the delay again.
    if (!tipped() || resetting()) return;
    m_resetIn = delay;
}

void ResetVehicle::PutUpright(engine::Rigidbody& vehicle) {
    engine::Transform& t = vehicle.transform();
    engine::Vec3 at = t.position();
    // Facing as it faced, flattened; a vehicle standing on its nose faces the way its roof does.
    engine::Vec3 facing = t.forward();
    facing.y = 0;
    if (engine::math::SqrMagnitude(facing) < 1e-4f) facing = engine::Vec3(t.up().x, 0, t.up().z);
    if (GPS* roads = gps.get()) {
        const Ponto* p = roads->FindNearestPoint(at);
        // A nearest point beyond searchRadius is ignored: the vehicle then keeps its place and its
        // own heading.
        if (p && engine::math::Distance(p->posicao, at) <= searchRadius) {
            at = p->posicao;
            if (!p->Destinos.empty() && p->Destinos[0]) {
                engine::Vec3 lane = p->Destinos[0]->posicao - p->posicao;
                lane.y = 0;
                // A next point straight above or below gives no level direction, so the earlier
                // heading stays.
                if (engine::math::SqrMagnitude(lane) > 1e-4f) facing = lane;
            }
        }
    }
    // Last resort: a zero vector cannot be normalized into a heading.
    if (engine::math::SqrMagnitude(facing) < 1e-4f) facing = engine::math::kForward;
    t.SetPositionAndRotation(
        at + engine::Vec3(0, kLift, 0),
        engine::math::LookRotation(engine::math::Normalized(facing), engine::math::kUp));
    vehicle.SetVelocity(engine::Vec3(0));
    vehicle.SetAngularVelocity(engine::Vec3(0));
    engine::Physics::SyncTransforms();
    // Makes tipped() false at once, so the control hides in this frame and a new reset needs the
    // full tippedSeconds again.
    m_tippedFor = 0;
}

void ResetVehicle::Describe(engine::TypeBuilder<ResetVehicle>& t) {
    t.Summary("Stands an overturned vehicle back on its wheels on the nearest lane.")
        .Field("body", &ResetVehicle::body)
        .Field("driverObject", &ResetVehicle::driverObject)
        .Field("button", &ResetVehicle::button)
        .Field("gps", &ResetVehicle::gps)
        .Field("tiltDegrees", &ResetVehicle::tiltDegrees)
        .Field("tippedSeconds", &ResetVehicle::tippedSeconds)
        .Field("delay", &ResetVehicle::delay)
        .Field("searchRadius", &ResetVehicle::searchRadius)
        .Op("Reset", &ResetVehicle::Reset);
}

namespace {
const engine::Registration<ResetVehicle> kResetVehicle("ResetVehicle");
}

}  // namespace game
