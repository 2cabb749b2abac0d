// The driving cameras: view cycling and the first-person flag, the follow distance the game
// changes, walls pulling the camera in, and the motorcycle camera as the game extends it.

#include <gtest/gtest.h>

#include "engine/core/registration.hpp"
#include "engine/vehicles/car_camera.hpp"
#include "engine/vehicles/motorcycle_camera.hpp"
#include "tests/engine/vehicles/vehicle_fixture.hpp"

namespace vehicles_test {
namespace {

using namespace engine;

class CarCameraTest : public VehicleTest {
  protected:
    void SetUp() override {
        MakeGround();
        car = TestCar::Make(Vec3(0, 0.1f, 0));
        camera = &world.CreateObject("driving camera").AddComponent<CarCamera>();
        camera->target.Reset(&car.root->transform());
        Seconds(1);
    }
    // Metres from the car to the camera across the ground.
    float FlatDistance() const {
        Vec3 d = camera->transform().position() - car.root->transform().position();
        d.y = 0;
        return math::Magnitude(d);
    }
    TestCar car;
    CarCamera* camera = nullptr;
};

TEST_F(CarCameraTest, CyclingSetsTheFirstPersonFlagOnlyOnTheHoodView) {
    struct Step {
        CarCameraView view;
        bool firstPerson;
    };
    const Step expected[] = {{CarCameraView::FarChase, false}, {CarCameraView::Hood, true},
                             {CarCameraView::Chase, false},    {CarCameraView::FarChase, false},
                             {CarCameraView::Hood, true},      {CarCameraView::Chase, false}};
    EXPECT_EQ(camera->view, CarCameraView::Chase);
    EXPECT_FALSE(camera->cameraprimeirapessoa);
    for (const Step& s : expected) {
        camera->CycleView();
        EXPECT_EQ(camera->view, s.view);
        EXPECT_EQ(camera->cameraprimeirapessoa, s.firstPerson);
        Steps(1);  // and it stays so through the frame
        EXPECT_EQ(camera->cameraprimeirapessoa, s.firstPerson);
    }
}

TEST_F(CarCameraTest, EachViewPlacesTheCameraWhereItBelongs) {
    const Transform& t = car.root->transform();
    // Chase: behind the car, looking at it.
    EXPECT_NEAR(FlatDistance(), camera->followDistance, 0.2f);
    EXPECT_LT(glm::dot(camera->transform().position() - t.position(), t.forward()), 0);
    EXPECT_GT(glm::dot(camera->transform().forward(), t.forward()), 0.9f);
    // Far chase: further back and higher.
    camera->CycleView();
    Seconds(3);  // it glides out to the far view
    EXPECT_NEAR(FlatDistance(), camera->followDistance + camera->farExtraDistance, 0.3f);
    // Hood: the driver's eye, facing the way the car faces.
    camera->CycleView();
    Steps(1);
    EXPECT_NEAR(
        math::Distance(camera->transform().position(), t.TransformPoint(camera->hoodOffset)), 0,
        1e-3f);
    EXPECT_NEAR(glm::dot(camera->transform().forward(), t.forward()), 1, 1e-4f);
}

TEST_F(CarCameraTest, TheGameAddsAndTakesThreeMetresForATrailer) {
    const float before = FlatDistance();
    camera->followDistance += 3.0f;  // a trailer hitched
    Seconds(0.1f);
    EXPECT_LT(FlatDistance(), before + 1.5f);  // it glides back, no jump
    Seconds(3);
    EXPECT_NEAR(FlatDistance(), before + 3.0f, 0.2f);
    camera->CycleView();  // the far view moves out with it
    Seconds(3);
    EXPECT_NEAR(FlatDistance(), camera->followDistance + camera->farExtraDistance, 0.3f);
    camera->CycleView();
    camera->CycleView();
    camera->followDistance -= 3.0f;
    Seconds(2);
    EXPECT_NEAR(FlatDistance(), before, 0.2f);
}

TEST_F(CarCameraTest, AWallBehindTheCarPullsTheCameraInFrontOfIt) {
    MakeBox("wall", Vec3(0, 3, -4), Vec3(20, 6, 0.4f));  // its face 3.8 m behind the car
    Steps(1);
    const Vec3 p = camera->transform().position();
    EXPECT_GT(p.z, -3.8f);  // on the car's side of the wall
    EXPECT_LT(p.z, 0);
    // The wall gone, the camera eases back out.
    world.Destroy(*world.Find("wall"));
    Seconds(3);
    EXPECT_NEAR(FlatDistance(), camera->followDistance, 0.2f);
}

TEST_F(CarCameraTest, AWallRightBehindTheCarLiftsTheCameraOverItNotIntoIt) {
    MakeBox("wall", Vec3(0, 3, -2.6f), Vec3(20, 6, 0.4f));  // its face 2.4 m behind, 0.35 m
    Steps(1);                                               // behind the car's tail
    const Vec3 p = camera->transform().position();
    EXPECT_GT(p.z, -2.4f) << "on the car's side of the wall";
    EXPECT_GT(p.y, car.root->transform().position().y + 2.2f) << "above the roof, not in it";
    EXPECT_GT(math::Distance(p, car.root->transform().position() + Vec3(0, camera->lookHeight, 0)),
              camera->minDistance - 0.05f);
    EXPECT_LT(camera->transform().forward().y, -0.3f) << "looking down on the car";
    // Driving away from the wall, the camera comes back down behind the car.
    world.Destroy(*world.Find("wall"));
    Seconds(3);
    EXPECT_NEAR(FlatDistance(), camera->followDistance, 0.2f);
    EXPECT_NEAR(camera->transform().position().y,
                car.root->transform().position().y + camera->followHeight, 0.2f);
}

TEST_F(CarCameraTest, AHitchedTrailerMovesTheChaseBackAndUp) {
    SceneObject& trailer = world.CreateObject("trailer", car.root);
    trailer.SetActive(false);
    camera->trailers.push_back(trailer);
    const float height = car.root->transform().position().y + camera->followHeight;
    trailer.SetActive(true);
    Seconds(4);
    EXPECT_TRUE(camera->towing());
    EXPECT_NEAR(FlatDistance(), camera->followDistance + camera->trailerExtraDistance, 0.3f);
    EXPECT_NEAR(camera->transform().position().y, height + camera->trailerExtraHeight, 0.2f);
    trailer.SetActive(false);
    Seconds(4);
    EXPECT_NEAR(FlatDistance(), camera->followDistance, 0.3f);
    EXPECT_NEAR(camera->transform().position().y, height, 0.2f);
}

TEST_F(CarCameraTest, TheChaseCameraSwingsRoundBehindATurningCar) {
    car.controller->throttleInput = 0.4f;
    car.controller->steerInput = 1;
    Seconds(4);
    const Transform& t = car.root->transform();
    const Vec3 toCamera = math::Normalized(camera->transform().position() - t.position());
    EXPECT_LT(glm::dot(toCamera, t.forward()), -0.7f);  // still behind it
}

// The game's wheelie toggle as a camera derived from the package's, the way docs/vehicles.md
// describes it.
class WheelieCamera : public MotorcycleCamera {
  public:
    Ref<SceneObject> botaograu, botaosemgrau;
    void dargrau() {
        MotorcycleController* bike = controller.get();
        if (!bike) return;
        const bool on = !bike->shiftInput;
        bike->shiftInput = on;
        if (auto* b = botaograu.get()) b->SetActive(!on);
        if (auto* b = botaosemgrau.get()) b->SetActive(on);
    }
    static void Describe(TypeBuilder<WheelieCamera>& t) {
        t.Base<MotorcycleCamera>()
            .Field("botaograu", &WheelieCamera::botaograu)
            .Field("botaosemgrau", &WheelieCamera::botaosemgrau)
            .Op("dargrau", &WheelieCamera::dargrau);
    }
};
const engine::Registration<WheelieCamera> kWheelieCamera("TestWheelieCamera");

TEST(MotorcycleCameraTest, ADerivedCameraFollowsTheBikeAndTogglesBoost) {
    World world;
    MakeGround();
    TestBike bike = TestBike::Make(Vec3(0, 0.1f, 0));
    auto& camera = world.CreateObject("riding camera").AddComponent<WheelieCamera>();
    camera.controller.Reset(bike.controller);
    // Inherited fields and operations are the registered type's too.
    const TypeInfo* type = TypeOf<WheelieCamera>();
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField("followDistance"), nullptr);
    EXPECT_NE(type->FindOp("dargrau"), nullptr);

    Seconds(1);
    const Vec3 behind = camera.transform().position() - bike.root->transform().position();
    EXPECT_NEAR(math::Magnitude(Vec3(behind.x, 0, behind.z)), camera.followDistance, 0.2f);
    EXPECT_LT(behind.z, 0);

    // Touch control: the toggle's state is the bike's boost, and it lifts the front wheel.
    bike.controller->throttleInput = 1;
    Seconds(1);
    camera.dargrau();
    EXPECT_TRUE(bike.controller->shiftInput);
    Seconds(1.5f);
    EXPECT_TRUE(bike.controller->isWheelie());
    // The camera keeps the horizon level whatever the bike does.
    EXPECT_NEAR(camera.transform().right().y, 0, 1e-3f);
    camera.dargrau();
    EXPECT_FALSE(bike.controller->shiftInput);
}

}  // namespace
}  // namespace vehicles_test
