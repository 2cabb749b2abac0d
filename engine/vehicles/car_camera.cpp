/*
 * Places the camera each frame behind its car, or at the driver's eye. LateUpdate calls Place,
 * which pins the hood view rigidly to the car and hands the chase views to m_chase with settings
 * built from the public fields. m_placed links the two: while it is false the next chase frame
 * snaps instead of easing, which happens after enabling and after the hood view.
 */
#include "engine/vehicles/car_camera.hpp"

#include <algorithm>

#include "engine/character/follow_rig.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {

constexpr EnumEntry kViewNames[] = {
    {"chase", static_cast<int>(CarCameraView::Chase)},
    {"farChase", static_cast<int>(CarCameraView::FarChase)},
    {"hood", static_cast<int>(CarCameraView::Hood)},
};

constexpr float kTowingRate = 2.0f;  // 1/s: how quickly the view makes room for a trailer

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
    // Needed when the hood view is chosen and left again before a frame has placed it; a hood
    // frame in Place clears m_placed by itself.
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
    // view is a public field, so it can change without SetView; the flag is worked out again every
    // frame to match.
    cameraprimeirapessoa = view == CarCameraView::Hood;
    Place(Time::deltaTime(), !m_placed);
}

void CarCamera::Place(float dt, bool snap) {
    const Transform* car = target.get();
    if (!car) {
        target.ReportIfEmpty();  // the camera stays where it is
        return;
    }
    Transform& self = transform();
    if (view == CarCameraView::Hood) {
        self.SetPositionAndRotation(car->TransformPoint(hoodOffset), car->rotation());
        m_placed = false;
        return;
    }
    const bool far = view == CarCameraView::FarChase;
    const float tow = towing() ? 1.0f : 0.0f;
    // Eases towards 0 or 1 so that hooking up a load does not jerk the view back; a snap takes the
    // end value at once.
    m_towing = snap ? tow : m_towing + (tow - m_towing) * follow::Approach(kTowingRate, dt);
    // With the default fields, the far view with a trailer fully eased in sits 6.5 + 5 + 4 = 15.5
    // metres back and 2.1 + 1.6 + 1.8 = 5.5 up. The maximum keeps a negative sum from being used
    // as the distance.
    const ChaseSettings chase{
        std::max(0.0f, followDistance + (far ? farExtraDistance : 0.0f) +
                           m_towing * trailerExtraDistance),
        followHeight + (far ? farExtraHeight : 0.0f) + m_towing * trailerExtraHeight,
        lookHeight,
        positionSmoothing,
        rotationSmoothing,
        wallMargin,
        obstacleMask,
        minDistance};
    m_chase.Place(self, *car, chase, dt, snap);
    m_placed = true;
}

// One active entry is enough and more add nothing; empty references are passed over.
bool CarCamera::towing() const {
    for (const Ref<SceneObject>& t : trailers)
        if (const SceneObject* o = t.get(); o && o->activeInHierarchy()) return true;
    return false;
}

// m_towing and m_placed are not registered: the first chase placement after OnEnable sets both
// afresh.
void CarCamera::Describe(TypeBuilder<CarCamera>& t) {
    t.Summary(
        "The car's driving camera: chase, far chase and the driver's eye, cycled by CycleView.");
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
        .Field("minDistance", &CarCamera::minDistance)
        .Field("trailers", &CarCamera::trailers)
        .Field("trailerExtraDistance", &CarCamera::trailerExtraDistance)
        .Field("trailerExtraHeight", &CarCamera::trailerExtraHeight)
        .Op("CycleView", &CarCamera::CycleView)
        .Op("SnapToTarget", &CarCamera::SnapToTarget);
}

namespace {
const engine::Registration<CarCamera> kCarCamera("CarCamera");
}

}  // namespace engine
