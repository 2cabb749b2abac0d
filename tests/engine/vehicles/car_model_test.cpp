// A car drawn by a model: the model's wheel nodes are objects of their own that the car's wheel
// colliders turn and steer.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/model.hpp"
#include "engine/render/model_renderer.hpp"
#include "tests/engine/vehicles/vehicle_fixture.hpp"

namespace vehicles_test {
namespace {

using namespace engine;

// A body and four wheel nodes, each a small box, the wheels where the test car's wheels are.
std::shared_ptr<const ModelContent> CarModel() {
    auto content = std::make_shared<ModelContent>();
    MeshData box;
    for (Vec3 p : {Vec3(-0.3f, -0.3f, 0), Vec3(0.3f, -0.3f, 0), Vec3(0, 0.3f, 0)})
        box.vertices.push_back({p, {0, 0, 1}});
    box.indices = {0, 2, 1};
    const auto mesh = std::make_shared<Mesh>(box);
    content->nodes.push_back({"Body", -1, {0, 0.6f, 0}, math::Identity(), Vec3(1), {{mesh, -1}}});
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const Vec3 places[4] = {
        {-0.76f, 0.33f, 1.3f}, {0.76f, 0.33f, 1.3f}, {-0.76f, 0.33f, -1.3f}, {0.76f, 0.33f, -1.3f}};
    for (int i = 0; i < 4; ++i)
        content->nodes.push_back(
            {names[i], -1, places[i], math::Identity(), Vec3(1), {{mesh, -1}}});
    return content;
}

TEST_F(VehicleTest, TheModelsWheelNodesFollowTheWheelColliders) {
    MakeGround();
    TestCar car = TestCar::Make(Vec3(0, 0.1f, 0));
    auto model = std::make_shared<Model>();
    model->SetContent(CarModel());
    SceneObject& drawn = World::Current().CreateObject("drawn", car.root);
    auto& placer = drawn.AddComponent<ModelRenderer>();
    placer.model = AssetRef<Model>(model);
    placer.Place();
    Transform* frontLeft = &placer.FindNode("WheelFL")->transform();
    Transform* rearRight = &placer.FindNode("WheelRR")->transform();
    car.controller->modelFrontLeft.Reset(frontLeft);
    car.controller->modelRearRight.Reset(rearRight);

    car.controller->throttleInput = 0.6f;
    car.controller->steerInput = 1.0f;
    Seconds(2);
    for (auto [node, wheel] : {std::pair{frontLeft, car.wheels[0]}, {rearRight, car.wheels[3]}}) {
        Vec3 p;
        Quat q;
        wheel->GetWorldPose(p, q);
        EXPECT_LT(glm::length(node->position() - p), 1e-3f);
        EXPECT_GT(std::fabs(glm::dot(node->rotation(), q)), 0.9999f);
    }
    // The front wheel is steered: its axle no longer lies across the car.
    const float across = glm::dot(frontLeft->right(), car.root->transform().right());
    EXPECT_LT(across, 0.99f);
    // The body stays where the model put it.
    EXPECT_NEAR(placer.FindNode("Body")->transform().localPosition().y, 0.6f, 1e-5f);
}

}  // namespace
}  // namespace vehicles_test
