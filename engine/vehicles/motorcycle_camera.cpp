/*
 * Feeds the bike's transform and this component's settings to a ChaseFollow, which does the actual
 * placing. LateUpdate blends towards the wanted pose, except that the first placement after
 * enabling jumps straight there, tracked by m_placed.
 */
#include "engine/vehicles/motorcycle_camera.hpp"

#include <algorithm>

#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/vehicles/motorcycle_controller.hpp"

namespace engine {
void MotorcycleCamera::SnapToTarget() {
    Place(0.0f, true);
}

void MotorcycleCamera::OnEnable() {
    // The pose kept from before may be far away, so the next LateUpdate snaps instead of gliding
    // across.
    m_placed = false;
}

void MotorcycleCamera::LateUpdate() {
    Place(Time::deltaTime(), !m_placed);
}

void MotorcycleCamera::Place(float dt, bool snap) {
    const MotorcycleController* bike = controller.get();
    if (!bike) {
        controller.ReportIfEmpty();  // the camera stays where it is
        return;
    }
    // The braces fill ChaseSettings by position: keep this order in step with its fields, since
    // swapped floats would still compile.
    m_chase.Place(transform(), bike->transform(),
                  {followDistance, followHeight, lookHeight, positionSmoothing, rotationSmoothing,
                   wallMargin, obstacleMask, minDistance},
                  dt, snap);
    // Set after a real placement, so a camera enabled without a controller still snaps once it
    // gets one.
    m_placed = true;
}

void MotorcycleCamera::Describe(TypeBuilder<MotorcycleCamera>& t) {
    t.Summary("The motorcycle's chase camera.");
    t.Field("controller", &MotorcycleCamera::controller)
        .Field("followDistance", &MotorcycleCamera::followDistance)
        .Field("followHeight", &MotorcycleCamera::followHeight)
        .Field("lookHeight", &MotorcycleCamera::lookHeight)
        .Field("positionSmoothing", &MotorcycleCamera::positionSmoothing)
        .Field("rotationSmoothing", &MotorcycleCamera::rotationSmoothing)
        .Field("wallMargin", &MotorcycleCamera::wallMargin)
        .Field("obstacleMask", &MotorcycleCamera::obstacleMask)
        .Field("minDistance", &MotorcycleCamera::minDistance)
        .Op("SnapToTarget", &MotorcycleCamera::SnapToTarget);
}

namespace {
const engine::Registration<MotorcycleCamera> kMotorcycleCamera("MotorcycleCamera");
}

}  // namespace engine
