// Hitching: the trailer's joint anchored at the chosen vehicle's last hitch point, the jet-ski
// trailer hitched and unhitched, trailer wheel models on their wheels, and the trailer put
// upright.

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/ui/button.hpp"
#include "game/jobs/Carretinha.hpp"
#include "game/jobs/engatar.hpp"
#include "game/jobs/rotacaocarretinha.hpp"
#include "game/jobs/testengatejet.hpp"
#include "game/stores/escolhercarro.hpp"
#include "tests/game/jobs/jobs_fixture.hpp"

namespace jobs_test {
namespace {

using game::escolhercarro;

// A trailer with a joint and three vehicles 30 m apart, each with a hitch point 2.4 m behind its
// origin and 0.5 m up. Index i means the same vehicle in vehicles, engatecarro and posicao, and
// escolhercarro::indentificador picks among them.
class Hitch : public JobsTest {
  protected:
    void SetUp() override {
        JobsTest::SetUp();
        SceneObject& trailer = Make("carrocinha");
        trailer.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        joint = &trailer.AddComponent<engine::Joint>();
        hitch = &Make("engatar").AddComponent<game::engatar>();
        hitch->carrocinha = joint;
        for (int i = 0; i < 3; ++i) {
            SceneObject& vehicle = Make("vehicle");
            vehicle.transform().SetPosition(Vec3(30.0f * i, 0, 0));
            SceneObject& point = Make("engate", true, &vehicle);
            point.transform().SetLocalPosition(Vec3(0, 0.5f, -2.4f));
            vehicles[i] = &vehicle;
            hitch->engatecarro.push_back(&point.transform());
            // Starts at zero, which is no vehicle's hitch point, so a record that was not written
            // can be told from one that was.
            hitch->posicao.push_back(Vec3(0));
        }
        button = &Make("engatar1").AddComponent<engine::Button>();
        hitch->engatar1 = button;
        Steps(1);  // the first frame wires the button and records vehicle 0's hitch point
    }

    // Moves only the transform and runs no frame, so the recorded hitch point stays behind until
    // the next Steps.
    void Drive(int vehicle, Vec3 by) {
        engine::Transform& t = vehicles[vehicle]->transform();
        t.SetPosition(t.position() + by);
    }

    engine::Joint* joint = nullptr;
    game::engatar* hitch = nullptr;
    SceneObject* vehicles[3] = {};
    engine::Button* button = nullptr;
};

// Two stages are kept apart: a frame copies the chosen vehicle's hitch point into posicao, and a
// click copies that record to the joint's connected anchor. Vehicle 0 driven 10 m forward gives z
// = -2.4 + 10 = 7.6.
TEST_F(Hitch, TheButtonAnchorsAtTheChosenVehiclesLastRecordedHitchPoint) {
    Drive(0, Vec3(0, 0, 10));
    Steps(1);
    ASSERT_TRUE(button->Click());
    EXPECT_TRUE(Near(joint->connectedAnchor(), Vec3(0, 0.5f, 7.6f)));

    escolhercarro::indentificador = 1;
    Drive(0, Vec3(0, 0, 10));  // vehicle 0 is no longer chosen: its record stays
    Steps(1);
    button->Click();
    EXPECT_TRUE(Near(joint->connectedAnchor(), Vec3(30, 0.5f, -2.4f)));
    // The vehicle's real hitch point is now at z = 17.6, so 7.6 shows that a frame updates the
    // chosen entry only.
    EXPECT_TRUE(Near(hitch->posicao[0], Vec3(0, 0.5f, 7.6f)));

    Drive(1, Vec3(5, 0, 0));  // moved since the last frame: the record is a frame old
    button->Click();
    // The hitch point itself is at x = 35 by now. The anchor keeps x = 30 because no frame ran
    // between the move and the click.
    EXPECT_TRUE(Near(joint->connectedAnchor(), Vec3(30, 0.5f, -2.4f)));
}

// The lists hold entries 0 to 2, so index 4 lies outside them both for the recording in each frame
// and for the click. The first click sets a non-zero anchor, which makes any later overwrite
// visible, and the log must stay empty too.
TEST_F(Hitch, AVehicleWithoutEntriesIsNeverHitched) {
    button->Click();
    const Vec3 anchor = joint->connectedAnchor();
    escolhercarro::indentificador = 4;
    engine::LogCapture log;
    Steps(3);
    button->Click();
    EXPECT_TRUE(Near(joint->connectedAnchor(), anchor));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(JobsTest, TheJetSkiTrailerUnhitchedAndHitchedAgainFollowsTheSameCar) {
    SceneObject& car = Make("car");
    auto& carBody = car.AddComponent<engine::Rigidbody>();
    // Kinematic, so the test alone places the car and the joint cannot drag it towards the
    // trailer.
    carBody.SetKinematic(true);
    car.AddComponent<engine::BoxCollider>();
    SceneObject& trailer = Make("jet ski trailer");
    trailer.transform().SetPosition(Vec3(0, 0, -3));
    auto& trailerBody = trailer.AddComponent<engine::Rigidbody>();
    trailerBody.SetUseGravity(false);
    trailerBody.SetDrag(2);
    trailer.AddComponent<engine::BoxCollider>();
    // The joint sits on its own child object, made switched off. Hitching and unhitching switch
    // that object, so the trailer's body and collider stay active throughout.
    SceneObject& hitchObject = Make("joint", false, &trailer);
    auto& joint = hitchObject.AddComponent<engine::Joint>();
    joint.SetAnchor(Vec3(0, 0, 1.5f));
    auto& jet = Make("testengatejet").AddComponent<game::testengatejet>();
    jet.carrocinha = &joint;
    jet.carroengatar = &carBody;

    jet.engatar();
    EXPECT_TRUE(hitchObject.activeSelf());
    EXPECT_EQ(joint.connectedBody(), &carBody);
    Steps(5);

    jet.deseengatar();
    EXPECT_FALSE(hitchObject.activeSelf());
    EXPECT_EQ(joint.connectedBody(), &carBody) << "the towing car stays set";
    // The car jumps 6 m sideways while unhitched. If the joint still worked, the trailer would be
    // pulled away from (0, 0, -3) within the second that follows.
    car.transform().SetPosition(Vec3(6, 0, 0));
    Steps(50);
    EXPECT_TRUE(Near(trailer.transform().position(), Vec3(0, 0, -3), 0.05f)) << "left behind";

    // Works without setting the car again because unhitching left connectedBody in place.
    jet.engatar();
    EXPECT_EQ(joint.connectedBody(), &carBody);
    for (int frame = 0; frame < 50; ++frame) {  // the car pulls away 3 m
        car.transform().SetPosition(car.transform().position() + Vec3(0, 0, 0.06f));
        Steps(1);
    }
    // The car now stands still, which gives the trailer a second to catch up and its drag time to
    // damp the motion. Its expected z is -3 + 50 * 0.06 = 0.
    Steps(50);
    EXPECT_NEAR(trailer.transform().position().z, 0, 0.1f) << "pulled along by the same car";
}

TEST_F(JobsTest, TrailerWheelModelsTakeTheirOwnWheelsPoseEveryFrame) {
    MakeGround();
    SceneObject& trailer = Make("trailer");
    trailer.transform().SetPosition(Vec3(0, 0.6f, 0));
    trailer.AddComponent<engine::BoxCollider>().SetSize(Vec3(1.6f, 0.4f, 2.5f));
    auto& body = trailer.AddComponent<engine::Rigidbody>();
    body.SetMass(300);
    auto& rodas = trailer.AddComponent<game::Carretinha>();
    // The two arrays pair each model field with its wheel field, so one loop can wire and check
    // all four pairs.
    engine::Ref<engine::Transform>* models[] = {&rodas.Roda1, &rodas.Roda2, &rodas.Roda3,
                                                &rodas.Roda4};
    engine::Ref<engine::WheelCollider>* wheels[] = {&rodas.Collider1, &rodas.Collider2,
                                                    &rodas.Collider3, &rodas.Collider4};
    const Vec3 places[] = {{-0.7f, 0, 0.9f}, {0.7f, 0, 0.9f}, {-0.7f, 0, -0.9f}, {0.7f, 0, -0.9f}};
    for (int i = 0; i < 4; ++i) {
        SceneObject& w = Make("wheel", true, &trailer);
        w.transform().SetLocalPosition(places[i]);
        // Each wheel has its own place and its own turn of 0, 10, 20 or 30 degrees, so a model
        // that follows the wrong wheel fails the check.
        w.transform().SetLocalRotation(engine::math::AngleAxis(10.0f * i, engine::math::kUp));
        *wheels[i] = &w.AddComponent<engine::WheelCollider>();
        *models[i] = &Make("model").transform();  // at the root, away from its wheel
    }
    // At 2 m/s the trailer covers about 4 cm a step, far more than the tolerance of 0.0001, so a
    // model one frame late would be noticed.
    body.SetVelocity(Vec3(0, 0, 2));  // rolling, so the wheels turn
    for (int frame = 0; frame < 30; ++frame) {
        Steps(1);
        for (int i = 0; i < 4; ++i) {
            Vec3 position;
            Quat rotation;
            (*wheels[i])->GetWorldPose(position, rotation);
            ASSERT_TRUE(Near((*models[i])->position(), position)) << "wheel " << i + 1;
            ASSERT_TRUE(Near((*models[i])->rotation(), rotation)) << "wheel " << i + 1;
        }
    }
}

TEST_F(JobsTest, TheTrailerIsPutUprightWhereItStands) {
    SceneObject& trailer = Make("trailer");
    trailer.transform().SetPositionAndRotation(Vec3(4, 1, -9),
                                               engine::math::AngleAxis(120, Vec3(0.3f, 0.2f, 1)));
    auto& upright = trailer.AddComponent<game::rotacaocarretinha>();
    upright.rotacaoinicial = Vec3(0, 45, 0);
    // No step is run afterwards: the call itself has to turn the trailer. The rotation is replaced
    // by the one built from the Euler angles in rotacaoinicial, whatever the tilt was, and the
    // position is left alone.
    upright.Setemprego();
    EXPECT_TRUE(Near(trailer.transform().rotation(), engine::math::FromEuler(Vec3(0, 45, 0))));
    EXPECT_TRUE(Near(trailer.transform().position(), Vec3(4, 1, -9)));
}

}  // namespace
}  // namespace jobs_test
