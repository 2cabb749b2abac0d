// The component model's hook rules: order and counts under activation changes, Start before the
// first Update, Destroy at the end of the frame, copies of templates.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace {

using engine::SceneObject;
using engine::World;

// One log for the whole test program, so hooks of different objects land in one sequence and the
// tests can compare order across objects.
std::vector<std::string> g_events;

// Writes "<object>.<hook>" for every hook it gets.
class Recorder : public engine::Behaviour {
  public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Set on template components in the Instantiate test, which then checks where the copies'
    // references point.
    engine::Ref<SceneObject> partner;
    static void Describe(engine::TypeBuilder<Recorder>& t) {
        t.Field("partner", &Recorder::partner);
    }

  private:
    // The prefix is the name of the object the component sits on, so a Recorder on object "a"
    // writes "a.Awake". Two Recorders on one object would write the same strings.
    void Note(const char* hook) { g_events.push_back(name() + "." + hook); }
};
// A namespace-scope constant, so the type is registered during static initialization. FixedCounter
// and Bouncer below have no such line and are still added with AddComponent; Recorder is the type
// here that gets copied from a template.
const engine::Registration<Recorder> kRecorder("TestRecorder");

// The exchange hands back the old log and leaves an empty one, so each expectation sees just the
// events since the previous Take. Calling it without using the result drops the events of the
// setup.
std::vector<std::string> Take() {
    return std::exchange(g_events, {});
}

// googletest builds a new fixture, and with it a new World, for each test. The log outlives both,
// so SetUp has to clear it: the component removal test, for one, ends with events nobody has
// taken.
class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { g_events.clear(); }
    World world;
};

TEST_F(Lifecycle, ObjectsMadeActiveRunAwakeAndOnEnableAtOnceThenStartBeforeFirstUpdate) {
    world.CreateObject("a").AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // 0.02 s is exactly one fixed step, so each of these frames holds one FixedUpdate. Start comes
    // before that as well, not merely before Update.
    world.Step(0.02f);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    world.Step(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, EnteringRunsParentsFirstAndLeavingRunsChildrenFirst) {
    SceneObject& root = world.CreateObject("root");
    // Switched off before any component is added; on an active object AddComponent would run Awake
    // and OnEnable at once and spoil the order checked below.
    root.SetActive(false);
    SceneObject& child = world.CreateObject("child", &root);
    // The components are added in the order grandchild, sibling, child, root. The expected order
    // differs from that, so it has to come from the hierarchy.
    world.CreateObject("grandchild", &child).AddComponent<Recorder>();
    world.CreateObject("sibling", &root).AddComponent<Recorder>();
    child.AddComponent<Recorder>();
    root.AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty()) << "nothing under an inactive root gets hooks";

    // The walk is depth first: an object finishes both Awake and OnEnable before its children
    // begin, and the grandchild comes before the sibling.
    root.SetActive(true);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake",
                                        "child.OnEnable", "grandchild.Awake", "grandchild.OnEnable",
                                        "sibling.Awake", "sibling.OnEnable"}));
    // Leaving is the exact reverse of entering, so a component can still rely on its parents while
    // its own OnDisable runs.
    root.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"sibling.OnDisable", "grandchild.OnDisable",
                                                "child.OnDisable", "root.OnDisable"}));
    root.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.OnEnable", "child.OnEnable",
                                                "grandchild.OnEnable", "sibling.OnEnable"}))
        << "Awake runs once per component, OnEnable at every activation";
}

TEST_F(Lifecycle, ActivationChangesOfChildrenUnderAnInactiveParentRunNoHooks) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>();
    // Drops the Awake and OnEnable that AddComponent caused on the active child.
    Take();
    parent.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable"}));
    child.SetActive(false);
    child.SetActive(true);
    EXPECT_TRUE(Take().empty());
    // The child's own flag is on at this point; the inactive parent alone keeps it out.
    EXPECT_FALSE(child.activeInHierarchy());
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_TRUE(Take().empty()) << "the child's own flag is still off";
    // Now both flags are on and the child becomes live. Awake ran when the component was added, so
    // OnEnable comes alone.
    child.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnEnable"}));
}

TEST_F(Lifecycle, DisablingAComponentStopsItsUpdatesButNotAwake) {
    SceneObject& a = world.CreateObject("a");
    a.SetActive(false);
    auto& r = a.AddComponent<Recorder>();
    // Disabled while the object is still inactive, so the activation below meets a component that
    // has never been enabled.
    r.SetEnabled(false);
    a.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake"}))
        << "Awake runs for a disabled component";
    world.Step(0.02f);
    EXPECT_TRUE(Take().empty());
    r.SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnEnable"}));
    // Start was still owed, since the earlier step passed over the disabled component. It comes
    // first in the frame, ahead of the update hooks.
    world.Step(0.02f);
    EXPECT_EQ(Take().front(), "a.Start");
    r.SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable"}));
    world.Step(0.02f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, AComponentMadeActiveLateStartsBeforeItsFirstUpdate) {
    SceneObject& late = world.CreateObject("late");
    late.SetActive(false);
    late.AddComponent<Recorder>();
    // These frames must neither run Start nor use it up; it stays owed until the object is active.
    for (int i = 0; i < 5; ++i)
        world.Step(0.02f);
    EXPECT_TRUE(Take().empty());
    late.SetActive(true);
    world.Step(0.02f);
    const auto events = Take();
    // Guards the index below: a failed ASSERT leaves the test before events[2] is read. The
    // expected sequence begins Awake, OnEnable, Start.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[2], "late.Start");
    EXPECT_EQ(std::count(events.begin(), events.end(), "late.Start"), 1);
    late.SetActive(false);
    late.SetActive(true);
    world.Step(0.02f);
    const auto again = Take();
    EXPECT_EQ(std::count(again.begin(), again.end(), "late.Start"), 0)
        << "Start runs once per component";
}

// Counts fixed steps and frames separately and keeps the delta last seen inside FixedUpdate, which
// need not equal the frame's own dt.
class FixedCounter : public engine::Behaviour {
  public:
    int fixed = 0;
    int updates = 0;
    float fixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = engine::Time::deltaTime();
    }
    void Update() override { ++updates; }
};

TEST(FrameLoop, FixedStepsFollowGameTimeWithAtMostATenthOfASecondPerFrame) {
    struct Case {
        float dt;
        int frames;
        int fixedSteps;
    };
    // Fixed steps are 0.02 s and unused time carries over: four frames of 0.05 s make 0.2 s, so 10
    // steps, though one frame alone is worth 2.5. In the last case each 0.5 s frame counts as 0.1
    // s, giving 5 steps a frame and 10 in all instead of 50.
    for (Case c :
         {Case{0.02f, 10, 10}, Case{1.0f / 60.0f, 60, 50}, Case{0.05f, 4, 10}, Case{0.5f, 2, 10}}) {
        // A new world per case, so no leftover time or counts pass from one dt to the next.
        World world;
        auto& counter = world.CreateObject("c").AddComponent<FixedCounter>();
        for (int i = 0; i < c.frames; ++i)
            world.Step(c.dt);
        EXPECT_EQ(counter.fixed, c.fixedSteps) << "dt " << c.dt;
        EXPECT_EQ(counter.updates, c.frames);
        EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f)
            << "deltaTime inside FixedUpdate is the fixed step";
    }
}

// Counts its hooks; can run something once from its own OnEnable or OnDisable.
class Bouncer : public engine::Behaviour {
  public:
    // enables minus disables is the figure to watch: 1 while the component is live and 0 while it
    // is not, however often it was switched.
    int enables = 0, disables = 0, updates = 0;
    std::function<void()> inOnEnable, inOnDisable;
    void OnEnable() override {
        ++enables;
        // The member is emptied before the call, which makes the callback run once even if it
        // leads back into this hook. Otherwise the closing switch-off of the test would fire the
        // old OnDisable callback again and turn the object back on.
        if (auto f = std::exchange(inOnEnable, nullptr)) f();
    }
    void OnDisable() override {
        ++disables;
        if (auto f = std::exchange(inOnDisable, nullptr)) f();
    }
    void Update() override { ++updates; }
};

TEST(FrameLoop, SwitchingBackFromInsideOnDisableOrOnEnableKeepsHooksInStep) {
    // root > child; root carries first, middle and last, the child one more. The case switches
    // something and, from inside one hook that causes, switches it back.
    enum class Act { ObjectBackOn, ParentBackOnFromChild, ObjectOffFromOnEnable, ComponentBackOn };
    struct Case {
        const char* name;
        Act act;
        bool live;  // every component is live (and updated) afterwards
    };
    const Case cases[] = {
        {"the object switched back on from OnDisable", Act::ObjectBackOn, true},
        {"the parent switched back on from a child's OnDisable", Act::ParentBackOnFromChild, true},
        {"the object switched off from OnEnable", Act::ObjectOffFromOnEnable, false},
        {"a component enabled again from its own OnDisable", Act::ComponentBackOn, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        SceneObject& root = world.CreateObject("root");
        SceneObject& child = world.CreateObject("child", &root);
        Bouncer* all[] = {&root.AddComponent<Bouncer>(), &root.AddComponent<Bouncer>(),
                          &root.AddComponent<Bouncer>(), &child.AddComponent<Bouncer>()};
        // It has a neighbour on each side among root's components, so a switch made from its hook
        // arrives while root's components are partly told, whichever way the walk goes.
        Bouncer& middle = *all[1];
        world.Step(0.02f);
        switch (c.act) {
            case Act::ObjectBackOn:
                // The callback asks for on while the outer SetActive(false) is still running. The
                // later request wins, so the case ends live.
                middle.inOnDisable = [&] { root.SetActive(true); };
                root.SetActive(false);
                break;
            case Act::ParentBackOnFromChild:
                // Children leave first, so root is switched back on before its own three
                // components have been told of the switch-off.
                all[3]->inOnDisable = [&] { root.SetActive(true); };
                root.SetActive(false);
                break;
            case Act::ObjectOffFromOnEnable:
                // Switched off before the callback is set, so that the SetActive(true) below is a
                // real activation and reaches OnEnable.
                root.SetActive(false);
                middle.inOnEnable = [&] { root.SetActive(false); };
                root.SetActive(true);
                break;
            case Act::ComponentBackOn:
                middle.inOnDisable = [&] { middle.SetEnabled(true); };
                middle.SetEnabled(false);
                break;
        }
        // Earlier frames have counted updates too; from zero, the one step below must give exactly
        // 1 for a live component. A 2 would mean it was listed for updates twice.
        for (Bouncer* b : all)
            b->updates = 0;
        world.Step(0.02f);
        EXPECT_EQ(root.activeInHierarchy(), c.live);
        for (int i = 0; i < 4; ++i) {
            const Bouncer& b = *all[i];
            EXPECT_EQ(b.isActiveAndEnabled(), c.live) << "component " << i;
            // The difference is compared, not the totals, because how many pairs of hooks a
            // component gets depends on how far the interrupted walk had come.
            EXPECT_EQ(b.enables - b.disables, c.live ? 1 : 0) << "component " << i;
            EXPECT_EQ(b.updates, c.live ? 1 : 0) << "component " << i;
        }
        // And the pair still switches cleanly afterwards.
        root.SetActive(!c.live);
        // The expected value flips with the switch: a case that ended live is now off and balances
        // at 0, the one that ended off is on again at 1.
        for (const Bouncer* b : all)
            EXPECT_EQ(b->enables - b->disables, c.live ? 0 : 1);
    }
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesReferences) {
    SceneObject& doomed = world.CreateObject("doomed");
    doomed.SetTag("Enemy");
    // Parent and child carry the same tag, so the search after Destroy comes back empty only if
    // the whole subtree is hidden, not just the object named in the call.
    SceneObject& child = world.CreateObject("child", &doomed);
    child.SetTag("Enemy");
    child.AddComponent<Recorder>();
    engine::Ref<SceneObject> ref(doomed);
    engine::Ref<Recorder> childRef(child.GetComponent<Recorder>());
    world.Step(0.02f);
    Take();

    engine::Destroy(doomed);
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr) << "gone from searches at once";
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    // This step finishes the pending removal. Both references empty, including the one to a
    // component on the child, which Destroy was never given directly.
    world.Step(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}))
        << "a removed object gets no more updates; its components leave through OnDisable, "
           "OnDestroy";
    EXPECT_EQ(world.objectCount(), 0);
}

TEST_F(Lifecycle, RemovingAComponentLeavesItsObject) {
    SceneObject& a = world.CreateObject("a");
    auto& r = a.AddComponent<Recorder>();
    engine::Ref<Recorder> ref(r);
    world.Step(0.02f);
    Take();
    engine::Destroy(r);
    world.Step(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.objectCount(), 1);
}

TEST_F(Lifecycle, InstantiateRunsAwakeInsideTheCallAndPointsInnerReferencesIntoTheCopy) {
    SceneObject& tpl = world.CreateTemplate("car");
    SceneObject& wheel = world.CreateTemplate("wheel", &tpl);
    auto& rec = tpl.AddComponent<Recorder>();
    // One reference stays within the template and the other leaves it, because the copy has to
    // treat the two differently.
    rec.partner = wheel;  // inside the template
    SceneObject& outside = world.CreateObject("outside");
    wheel.AddComponent<Recorder>().partner = outside;  // outside the template
    EXPECT_TRUE(Take().empty()) << "templates get no hooks";
    EXPECT_EQ(world.Find("car"), nullptr) << "templates are not in the scene";

    // Take directly after the call, with no Step between, shows that the hooks ran before
    // Instantiate returned. The copies keep the names "car" and "wheel", and parents again go
    // first.
    SceneObject& copy = world.Instantiate(tpl, {1, 2, 3}, engine::math::Identity());
    EXPECT_EQ(Take(), (std::vector<std::string>{"car.Awake", "car.OnEnable", "wheel.Awake",
                                                "wheel.OnEnable"}));
    EXPECT_EQ(copy.transform().position(), engine::Vec3(1, 2, 3));
    auto* copied = copy.GetComponent<Recorder>();
    ASSERT_NE(copied, nullptr);
    // The inner reference is moved to the copy's own wheel, while the one to "outside" still names
    // the same object. Left as it was, the first would tie each copy to the template's wheel.
    EXPECT_EQ(copied->partner.get(), copy.child(0));
    EXPECT_EQ(copy.child(0)->GetComponent<Recorder>()->partner.get(), &outside);
    EXPECT_EQ(rec.partner.get(), &wheel) << "the template itself is unchanged";
}

TEST_F(Lifecycle, SearchesSeeOnlyActiveObjectsInHierarchyOrder) {
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b", &a);
    SceneObject& c = world.CreateObject("c");
    for (SceneObject* o : {&a, &b, &c})
        o->SetTag("DATA");
    std::vector<SceneObject*> found;
    world.FindObjectsWithTag("DATA", found);
    EXPECT_EQ(found, (std::vector<SceneObject*>{&a, &b, &c}));
    // Switching b off takes it out of the count at once; a and c remain.
    b.SetActive(false);
    EXPECT_EQ(world.CountActiveWithTag("DATA"), 2);
    EXPECT_EQ(world.FindWithTag("data"), nullptr) << "tags compare case-sensitively";
}

}  // namespace
