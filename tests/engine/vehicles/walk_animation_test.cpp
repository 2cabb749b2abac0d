// The walker's model moves as the character does: standing it breathes, walking its legs swing
// through a stride whose pace follows the speed, running its strides are longer and quicker
// and its arms bent.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/character/walk_animation.hpp"
#include "engine/render/model.hpp"
#include "engine/render/model_renderer.hpp"
#include "tests/engine/vehicles/vehicle_fixture.hpp"
#include "tools/artkit/kit.hpp"

namespace vehicles_test {
namespace {

using namespace engine;

std::shared_ptr<const ModelContent> Walker() {
    for (const artkit::ModelFile& m : artkit::AllModels())
        if (m.name == "walker") {
            std::string error, warning;
            return ReadModel(artkit::WriteGlb(m.document), error, warning);
        }
    return nullptr;
}

// The angle (degrees) a limb node is turned away from hanging straight, forward or back.
float Swing(const SceneObject& limb) {
    const Vec3 down = limb.transform().localRotation() * Vec3(0, -1, 0);
    return glm::degrees(std::atan2(down.z, -down.y));
}

class WalkAnimationTest : public VehicleTest {
  protected:
    void SetUp() override {
        MakeGround();
        character = &MakeCharacter(Vec3(0, 0, 0));
        auto model = std::make_shared<Model>();
        model->SetContent(Walker());
        ASSERT_TRUE(model->loaded());
        SceneObject& drawn = World::Current().CreateObject("walker", &character->gameObject());
        placer = &drawn.AddComponent<ModelRenderer>();
        placer->model = AssetRef<Model>(model);
        placer->Place();
        animation = &character->gameObject().AddComponent<WalkAnimation>();
        animation->model.Reset(placer);
        animation->character.Reset(character);
        Seconds(0.5f);
    }
    // The widest swing of a thigh and a knee over `seconds`.
    void Watch(float seconds, float& thigh, float& knee) {
        thigh = knee = 0;
        for (float t = 0; t < seconds; t += World::kFixedDeltaTime) {
            Steps(1);
            thigh = std::max(thigh, std::fabs(Swing(*placer->FindNode("LegUpperL"))));
            knee = std::max(knee, std::fabs(Swing(*placer->FindNode("LegLowerL"))));
        }
    }

    CharacterController* character = nullptr;
    ModelRenderer* placer = nullptr;
    WalkAnimation* animation = nullptr;
};

TEST_F(WalkAnimationTest, StandingWalkingAndRunningEachLookTheirPart) {
    float thigh = 0, knee = 0;
    Watch(1.0f, thigh, knee);
    EXPECT_LT(thigh, 2.0f) << "standing still, the legs hang";
    EXPECT_LT(animation->speed(), 0.15f);

    character->moveY = 1;
    Seconds(0.6f);
    const float walkPhase = animation->phase();
    Watch(1.2f, thigh, knee);
    EXPECT_NEAR(animation->speed(), character->walkSpeed, 0.3f);
    EXPECT_GT(thigh, 15.0f) << "walking, the legs swing";
    EXPECT_LT(thigh, 32.0f);
    const float walkKnee = knee;
    EXPECT_NE(animation->phase(), walkPhase) << "the stride goes on";

    character->runInput = true;
    Seconds(0.8f);
    Watch(1.0f, thigh, knee);
    EXPECT_GT(thigh, 32.0f) << "running, the stride is longer";
    EXPECT_GT(knee, walkKnee + 20.0f) << "and the knees come up";
    EXPECT_LT(std::fabs(Swing(*placer->FindNode("ArmLowerL"))) - 60.0f, 40.0f);
    EXPECT_GT(std::fabs(Swing(*placer->FindNode("ArmLowerL"))), 60.0f) << "with the arms bent";

    // Stopping brings the standing pose back.
    character->moveY = 0;
    character->runInput = false;
    Seconds(1.5f);
    Watch(0.5f, thigh, knee);
    EXPECT_LT(thigh, 2.0f);
}

}  // namespace
}  // namespace vehicles_test
