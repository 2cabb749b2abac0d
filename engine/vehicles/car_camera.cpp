#include "engine/vehicles/car_camera.hpp"

#include <algorithm>

#include "engine/character/follow_rig.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {

constexpr EnumEntry kViewNames[] = {
    {"chase", static_cast<int>(CarCameraView::Chase)},
    {"farChase", static_cast<int>(CarCameraView::FarChase)},
    {"hood", static_cast<int>(CarCameraView::Hood)},
};

constexpr float kPullOutRate = 2.5f;  // 1/s: easing back out once a wall is passed

}  // namespace

std::span<const EnumEntry> EnumEntriesOf(CarCameraView) {
    return kViewNames;
}

void CarCamera::CycleView() {
    switch (view) {
        case CarCameraView::Chase:
            SetView(CarCameraView::FarChase);
            break;
        case CarCameraView::FarChase:
            SetView(CarCameraView::Hood);
            break;
        case CarCameraView::Hood:
            SetView(CarCameraView::Chase);
            break;
    }
}

void CarCamera::SetView(CarCameraView v) {
    const bool leftHood = view == CarCameraView::Hood && v != CarCameraView::Hood;
    view = v;
    cameraprimeirapessoa = v == CarCameraView::Hood;
    // Coming out of the car, the chase view starts where it belongs instead of flying out.
    if (leftHood) m_placed = false;
}

void CarCamera::SnapToTarget() {
    Place(0.0f, true);
}

void CarCamera::OnEnable() {
    cameraprimeirapessoa = view == CarCameraView::Hood;
    m_placed = false;
}

void CarCamera::LateUpdate() {
    cameraprimeirapessoa = view == CarCameraView::Hood;
    Place(Time::deltaTime(), !m_placed);
}

void CarCamera::Place(float dt, bool snap) {
    const Transform* car = target.get();
    if (!car) {
        (void)*target;  // one error line naming this field; the camera stays where it is
        return;
    }
    Transform& self = transform();
    if (view == CarCameraView::Hood) {
        self.SetPositionAndRotation(car->TransformPoint(hoodOffset), car->rotation());
        m_placed = false;
        return;
    }
    const bool far = view == CarCameraView::FarChase;
    const float distance = std::max(0.0f, followDistance + (far ? farExtraDistance : 0.0f));
    const float height = followHeight + (far ? farExtraHeight : 0.0f);
    const Vec3 carPosition = car->position();
    const float carYaw = follow::YawOf(car->forward(), m_heading);

    if (snap) {
        m_heading = carYaw;
        m_height = carPosition.y;
    } else {
        m_heading = follow::BlendAngle(m_heading, carYaw, follow::Approach(rotationSmoothing, dt));
        m_height += (carPosition.y - m_height) * follow::Approach(positionSmoothing, dt);
    }
    // The camera tracks the car exactly across the ground and smooths only its swing round and
    // its height, so it never falls behind at speed.
    const Vec3 look(carPosition.x, m_height + lookHeight, carPosition.z);
    const Vec3 wantedPosition = Vec3(carPosition.x, m_height + height, carPosition.z) -
                                follow::YawDirection(m_heading) * distance;
    const Vec3 offset = wantedPosition - look;
    const float wanted = math::Magnitude(offset);
    const Vec3 direction = wanted > 1e-4f ? offset / wanted : Vec3(0, 0, -1);
    const float clear = follow::ClearDistance(look, direction, wanted, wallMargin, obstacleMask,
                                              &car->gameObject());
    m_distance = snap ? clear : follow::PullIn(m_distance, clear, wanted, kPullOutRate, dt);

    const Vec3 position = look + direction * m_distance;
    const Vec3 aim = look - position;
    self.SetPositionAndRotation(position, math::SqrMagnitude(aim) > 1e-6f
                                              ? math::LookRotation(aim, math::kUp)
                                              : math::LookRotation(car->forward(), math::kUp));
    m_placed = true;
}

void CarCamera::Describe(TypeBuilder<CarCamera>& t) {
    t.Field("target", &CarCamera::target)
        .Field("view", &CarCamera::view)
        .Field("cameraprimeirapessoa", &CarCamera::cameraprimeirapessoa)
        .Field("followDistance", &CarCamera::followDistance)
        .Field("followHeight", &CarCamera::followHeight)
        .Field("farExtraDistance", &CarCamera::farExtraDistance)
        .Field("farExtraHeight", &CarCamera::farExtraHeight)
        .Field("lookHeight", &CarCamera::lookHeight)
        .Field("hoodOffset", &CarCamera::hoodOffset)
        .Field("positionSmoothing", &CarCamera::positionSmoothing)
        .Field("rotationSmoothing", &CarCamera::rotationSmoothing)
        .Field("wallMargin", &CarCamera::wallMargin)
        .Field("obstacleMask", &CarCamera::obstacleMask)
        .Op("CycleView", &CarCamera::CycleView)
        .Op("SnapToTarget", &CarCamera::SnapToTarget);
}

namespace {
const Registration<CarCamera> kCarCamera("CarCamera");
}

}  // namespace engine
