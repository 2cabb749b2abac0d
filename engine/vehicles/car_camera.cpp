#include "engine/vehicles/car_camera.hpp"

#include <algorithm>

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
    const ChaseSettings chase{std::max(0.0f, followDistance + (far ? farExtraDistance : 0.0f)),
                              followHeight + (far ? farExtraHeight : 0.0f),
                              lookHeight,
                              positionSmoothing,
                              rotationSmoothing,
                              wallMargin,
                              obstacleMask};
    m_chase.Place(self, *car, chase, dt, snap);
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
