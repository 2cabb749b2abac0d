#include "engine/vehicles/motorcycle_camera.hpp"

#include <algorithm>

#include "engine/character/follow_rig.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/vehicles/motorcycle_controller.hpp"

namespace engine {
namespace {
constexpr float kPullOutRate = 2.5f;  // 1/s
}

void MotorcycleCamera::SnapToTarget() {
    Place(0.0f, true);
}

void MotorcycleCamera::OnEnable() {
    m_placed = false;
}

void MotorcycleCamera::LateUpdate() {
    Place(Time::deltaTime(), !m_placed);
}

void MotorcycleCamera::Place(float dt, bool snap) {
    const MotorcycleController* bike = controller.get();
    if (!bike) {
        (void)*controller;  // one error line naming this field; the camera stays where it is
        return;
    }
    const Transform& target = bike->transform();
    const Vec3 at = target.position();
    const float yaw = follow::YawOf(target.forward(), m_heading);
    if (snap) {
        m_heading = yaw;
        m_height = at.y;
    } else {
        m_heading = follow::BlendAngle(m_heading, yaw, follow::Approach(rotationSmoothing, dt));
        m_height += (at.y - m_height) * follow::Approach(positionSmoothing, dt);
    }
    // Level with the horizon whatever the lean: the camera follows the heading only.
    const Vec3 look(at.x, m_height + lookHeight, at.z);
    const Vec3 wantedPosition = Vec3(at.x, m_height + followHeight, at.z) -
                                follow::YawDirection(m_heading) * followDistance;
    const Vec3 offset = wantedPosition - look;
    const float wanted = math::Magnitude(offset);
    const Vec3 direction = wanted > 1e-4f ? offset / wanted : Vec3(0, 0, -1);
    const float clear = follow::ClearDistance(look, direction, wanted, wallMargin, obstacleMask,
                                              &target.gameObject());
    m_distance = snap ? clear : follow::PullIn(m_distance, clear, wanted, kPullOutRate, dt);
    const Vec3 position = look + direction * m_distance;
    const Vec3 aim = look - position;
    transform().SetPositionAndRotation(
        position,
        math::LookRotation(math::SqrMagnitude(aim) > 1e-6f ? aim : target.forward(), math::kUp));
    m_placed = true;
}

void MotorcycleCamera::Describe(TypeBuilder<MotorcycleCamera>& t) {
    t.Field("controller", &MotorcycleCamera::controller)
        .Field("followDistance", &MotorcycleCamera::followDistance)
        .Field("followHeight", &MotorcycleCamera::followHeight)
        .Field("lookHeight", &MotorcycleCamera::lookHeight)
        .Field("positionSmoothing", &MotorcycleCamera::positionSmoothing)
        .Field("rotationSmoothing", &MotorcycleCamera::rotationSmoothing)
        .Field("wallMargin", &MotorcycleCamera::wallMargin)
        .Field("obstacleMask", &MotorcycleCamera::obstacleMask)
        .Op("SnapToTarget", &MotorcycleCamera::SnapToTarget);
}

namespace {
const Registration<MotorcycleCamera> kMotorcycleCamera("MotorcycleCamera");
}

}  // namespace engine
