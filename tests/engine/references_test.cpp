// Empty references and indices outside arrays: no crash, one error line naming the holder.

#include <gtest/gtest.h>

#include "engine/core/array.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"

namespace {

using engine::SceneObject;

// A component whose Update makes three bad accesses in a row: an empty reference, then two indices
// past the end. Each has to be skipped by itself, so the later statements still run in the same
// frame. Other tests use its fields directly and never step the world while it is attached.
class Holder : public engine::Behaviour {
  public:
    engine::Ref<SceneObject> panel;
    engine::Array<engine::Ref<SceneObject>> buttons;
    engine::Array<float> prices;

    void Update() override {
        panel->SetActive(true);
        buttons[3]->SetActive(false);
        price = prices[7];
    }
    // Starts at -1 so the test can tell a default value read from prices[7], which is 0, from an
    // Update that never got as far as the assignment.
    float price = -1;

    // The expected log texts are built from these field names and the registered name below, as in
    // "TestHolder.panel", so renaming either one means changing the tests' strings too.
    static void Describe(engine::TypeBuilder<Holder>& t) {
        t.Field("panel", &Holder::panel)
            .Field("buttons", &Holder::buttons)
            .Field("prices", &Holder::prices);
    }
};
const engine::Registration<Holder> kHolder("TestHolder");

TEST(References, EmptyReferencesAndBadIndicesSkipTheStepWithOneLineEach) {
    engine::World world;
    SceneObject& o = world.CreateObject("dealer");
    auto& h = o.AddComponent<Holder>();
    SceneObject& target = world.CreateObject("panel");
    h.panel = target;
    // One entry in each array makes indices 3 and 7 fall outside, and gives the "it holds 1" in
    // the expected lines.
    h.buttons.push_back(target);
    h.prices = {100.0f};
    engine::Destroy(target);

    engine::LogCapture log;
    // Update runs ten times and repeats the same bad accesses, yet three lines are expected in
    // total: one per field, not one per frame.
    for (int i = 0; i < 10; ++i)
        world.Step(0.02f);
    EXPECT_EQ(h.price, 0.0f) << "an index outside the array reads a default value";
    // An ASSERT, because the checks below index the first three lines.
    ASSERT_EQ(log.lines().size(), 3u);
    // The panel is removed at the end of the first frame, so its line comes in the second.
    EXPECT_EQ(log.lines()[0].text,
              "TestHolder.buttons on 'dealer' has no entry 3 (it holds 1): the step is skipped");
    EXPECT_EQ(log.lines()[1].text,
              "TestHolder.prices on 'dealer' has no entry 7 (it holds 1): the step is skipped");
    EXPECT_EQ(
        log.lines()[2].text,
        "TestHolder.panel on 'dealer' refers to no SceneObject: the step that uses it is skipped");
    // The bad read of prices[7] must leave the stored entry as it was.
    EXPECT_EQ(h.prices[0], 100.0f);
}

TEST(References, ARefReadsEmptyOnlyOnceItsTargetIsGone) {
    engine::World world;
    SceneObject& a = world.CreateObject("a");
    engine::Ref<SceneObject> r = a;
    // A reference to a component has to empty along with the object that owns it, so both kinds
    // are followed through the same destruction.
    engine::Ref<engine::Transform> t = a.transform();
    EXPECT_EQ(r.get(), &a);
    EXPECT_EQ(t.get(), &a.transform());
    engine::Destroy(a);
    world.Step(0.02f);
    EXPECT_FALSE(r);
    EXPECT_FALSE(t);
    SceneObject& b = world.CreateObject("b");  // may reuse the slot: the old Ref stays empty
    EXPECT_FALSE(r);
    EXPECT_TRUE(engine::Ref<SceneObject>(b));
}

TEST(References, ReportIfEmptyWritesTheHoldersLineOnceAndOnlyWhenEmpty) {
    engine::World world;
    SceneObject& o = world.CreateObject("dealer");
    auto& h = o.AddComponent<Holder>();
    engine::LogCapture log;
    // No frame is stepped in this test, so Update cannot write the line first. Both calls return
    // true, but only the first one logs.
    EXPECT_TRUE(h.panel.ReportIfEmpty());
    EXPECT_TRUE(h.panel.ReportIfEmpty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(
        log.lines()[0].text,
        "TestHolder.panel on 'dealer' refers to no SceneObject: the step that uses it is skipped");
    h.panel = world.CreateObject("panel");
    EXPECT_FALSE(h.panel.ReportIfEmpty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(References, AnEmptyReferencesStandInHoldsNothingBetweenUses) {
    // Whatever one step writes through an empty reference must not reach the next user of an
    // empty reference of the same type, in the same world or another.
    engine::LogCapture log;
    // Declared outside both worlds, so the same empty references are used in the first world and
    // again after it has gone.
    const engine::Ref<engine::Transform> emptyTransform;
    const engine::Ref<SceneObject> emptyObject;
    const engine::Ref<Holder> emptyHolder;
    const engine::AssetRef<engine::Material> emptyMaterial;
    {
        engine::World first;
        SceneObject& dealer = first.CreateObject("dealer");
        Holder& writer = dealer.AddComponent<Holder>();
        // A second Holder on the same object has an empty panel of its own; anything written
        // through writer.panel that shows up in reader.panel has leaked.
        Holder& reader = dealer.AddComponent<Holder>();
        writer.panel->transform().SetPosition({1, 2, 3});
        writer.panel->SetTag("Player");
        writer.panel->SetActive(false);
        emptyTransform->SetLocalScale(engine::Vec3(5));
        emptyHolder->price = 42;
        emptyMaterial->SetFloat("_Glossiness", 0.9f);

        EXPECT_EQ(reader.panel->transform().position(), engine::Vec3(0));
        EXPECT_EQ(reader.panel->tag(), "Untagged");
        EXPECT_TRUE(reader.panel->activeSelf());
        EXPECT_EQ(emptyTransform->localScale(), engine::Vec3(1));
        // Back to the initialiser's -1, although 42 was written through this very reference a few
        // lines earlier.
        EXPECT_EQ(emptyHolder->price, -1);
        EXPECT_EQ(emptyMaterial->GetFloat("_Glossiness"), 0.5f);
        // These last two writes are not read back in this world, so the checks in the second world
        // show whether they outlive it.
        emptyObject->SetName("kept?");
        emptyTransform->SetPosition({7, 7, 7});
    }
    engine::World second;
    EXPECT_EQ(emptyObject->name(), "");
    EXPECT_EQ(emptyTransform->position(), engine::Vec3(0));
    EXPECT_FALSE(emptyObject->CompareTag("Player"));
}

}  // namespace
