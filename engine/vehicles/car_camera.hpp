#pragma once
// The driving camera of a car: a smooth chase view, a far chase view and the driver's-eye view
// from the hood, cycled by CycleView. It sits on the camera's own object and places it after
// the frame's physics; a ray cast pulls it in front of walls between the car and the camera.

#include <span>

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/vehicles/chase_follow.hpp"

namespace engine {

class SceneObject;
class Transform;
template <class T>
class TypeBuilder;

enum class CarCameraView { Chase, FarChase, Hood };
std::span<const EnumEntry> EnumEntriesOf(CarCameraView);

class CarCamera : public Behaviour {
  public:
    Ref<Transform> target;  // the car
    CarCameraView view = CarCameraView::Chase;
    // True exactly while the view is Hood; kept up to date by CycleView and SetView.
    bool cameraprimeirapessoa = false;

    // Chase view: metres behind and above the car's origin. The far view adds the extras, so a
    // change of followDistance (a trailer adds 3.0) moves both third-person views.
    float followDistance = 6.5f;
    float followHeight = 2.1f;
    float farExtraDistance = 5.0f;
    float farExtraHeight = 1.6f;
    float lookHeight = 1.1f;             // metres above the car's origin the camera aims at
    Vec3 hoodOffset{0.0f, 1.15f, 0.2f};  // the driver's eye, in the car's space (metres)
    float positionSmoothing = 7.0f;      // 1/s: how quickly the chase camera closes the gap
    float rotationSmoothing = 5.0f;      // 1/s: how quickly it swings round behind the car
    float wallMargin = 0.3f;             // metres kept between the camera and a wall
    LayerMask obstacleMask = kDefaultRaycastMask;
    // Metres from the aim point the chase never comes closer than (half the car's length and a
    // little): a wall nearer than that lifts the camera over the car instead of into it.
    float minDistance = 3.2f;
    // What the car may tow (trailers, a jet ski, their joints): while any is on, both chase
    // views sit trailerExtraDistance further back and trailerExtraHeight higher, so the road
    // ahead stays in view over the load.
    Array<Ref<SceneObject>> trailers;
    float trailerExtraDistance = 4.0f;
    float trailerExtraHeight = 1.8f;

    bool towing() const;  // a trailer of the list is on

    // Chase -> far chase -> hood -> chase.
    void CycleView();
    void SetView(CarCameraView v);
    // Puts the camera where the view wants it now, without smoothing (after a teleport).
    void SnapToTarget();

    void OnEnable() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<CarCamera>& t);

  private:
    void Place(float dt, bool snap);

    ChaseFollow m_chase;
    float m_towing = 0;  // 0..1, easing towards 1 while a trailer is on
    bool m_placed = false;
};

}  // namespace engine
