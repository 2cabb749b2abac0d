// Listeners bound by name in scene files: buttons, sliders and text fields call the right
// operation with the right argument, through the same table as delayed calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "tests/engine/scene/scene_test_types.hpp"

namespace {

using engine::World;
using scene_test::Probe;
using Calls = std::vector<std::string>;

// The panel the tests below share. "#target/TestProbe" names an object by its id and then a
// component on it. The six listeners of "Buy" cover the kinds of argument: none, whole number,
// fraction, text, object and bool. In the slider and the text field, a listener without "arg"
// receives the element's own value if its operation takes one, while "Add" keeps its fixed 7.
constexpr const char* kPanel = R"({"objects": [
  {"id": "target", "name": "Target", "components": [{"type": "TestProbe"}]},
  {"id": "marker", "name": "Marker"},
  {"id": "buy", "name": "Buy", "components": [{"type": "Button", "fields": {"onClick": [
    {"target": "#target/TestProbe", "op": "Ping"},
    {"target": "#target/TestProbe", "op": "Add", "arg": 3},
    {"target": "#target/TestProbe", "op": "Scale", "arg": 0.5},
    {"target": "#target/TestProbe", "op": "Name", "arg": "x"},
    {"target": "#target/TestProbe", "op": "Pick", "arg": "#marker"},
    {"target": "#target/TestProbe", "op": "Toggle", "arg": true}
  ]}}]},
  {"id": "metal", "name": "Metal", "components": [{"type": "Slider", "fields": {
    "minValue": 0, "maxValue": 1, "onValueChanged": [
      {"target": "#target/TestProbe", "op": "Scale"},
      {"target": "#target/TestProbe", "op": "Ping"},
      {"target": "#target/TestProbe", "op": "Add", "arg": 7}
  ]}}]},
  {"id": "name", "name": "NameBox", "components": [{"type": "InputField", "fields": {
    "onEndEdit": [{"target": "#target/TestProbe", "op": "Name"}]}}]}
]})";

// Loads the panel into a new world for each test. The probe records every call as a line of text,
// so a test checks which operations ran, in what order and with what argument, by comparing lists.
class Bindings : public ::testing::Test {
  protected:
    void SetUp() override {
        // The ASSERT stops SetUp when the panel is refused; the lookups below use the result of
        // Find without a null check.
        ASSERT_TRUE(engine::LoadSceneText(world, kPanel, "panel.json"));
        probe = world.Find("Target")->GetComponent<Probe>();
        buy = world.Find("Buy")->GetComponent<engine::Button>();
        metal = world.Find("Metal")->GetComponent<engine::Slider>();
        nameBox = world.Find("NameBox")->GetComponent<engine::InputField>();
    }
    World world;
    // These point at components the world owns. They last only as long as their objects, so a test
    // that destroys "Target" must not use `probe` afterwards.
    Probe* probe = nullptr;
    engine::Button* buy = nullptr;
    engine::Slider* metal = nullptr;
    engine::InputField* nameBox = nullptr;
};

TEST_F(Bindings, AButtonCallsEachBoundOperationWithItsArgumentThenTheCodeListeners) {
    // Added after the scene was loaded, so it must come last, behind the six from the file. "Pick
    // Marker" in the list shows that the argument "#marker" was turned into the object, whose name
    // the probe writes down.
    buy->onClick.AddListener(*probe, [this] { probe->calls.push_back("code"); });
    EXPECT_TRUE(buy->Click());
    EXPECT_EQ(probe->calls, (Calls{"Ping", "Add 3", "Scale 0.5", "Name x", "Pick Marker",
                                   "Toggle true", "code"}));
}

TEST_F(Bindings, ASwitchedOffOrInactiveOrNonInteractableButtonIgnoresClicks) {
    // A state that must block clicks, with the way into it and the way back. The lambdas capture
    // nothing, so they fit plain function pointers.
    struct Case {
        const char* what;
        void (*apply)(engine::Button&);
        void (*undo)(engine::Button&);
    };
    const Case cases[] = {
        {"switched off", [](engine::Button& b) { b.SetEnabled(false); },
         [](engine::Button& b) { b.SetEnabled(true); }},
        {"not interactable", [](engine::Button& b) { b.interactable = false; },
         [](engine::Button& b) { b.interactable = true; }},
        {"object inactive", [](engine::Button& b) { b.gameObject().SetActive(false); },
         [](engine::Button& b) { b.gameObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        probe->calls.clear();
        c.apply(*buy);
        EXPECT_FALSE(buy->Click());
        EXPECT_TRUE(probe->calls.empty());
        // Clicking again after the undo shows that this state alone blocked the click, and hands
        // the next case a working button.
        c.undo(*buy);
        EXPECT_TRUE(buy->Click());
        EXPECT_FALSE(probe->calls.empty());
    }
}

TEST_F(Bindings, ASliderPassesItsValueToFloatOperationsOnlyWhenTheValueChanges) {
    metal->SetValue(0.25f);
    // "Scale" has no argument in the file and gets 0.25, "Ping" takes none, and "Add" gets its own
    // 7 whatever the slider's value is.
    EXPECT_EQ(probe->calls, (Calls{"Scale 0.25", "Ping", "Add 7"}));
    probe->calls.clear();
    // Two reasons for silence: the same value again is no change, and the second call changes the
    // value but is asked not to tell the listeners.
    metal->SetValue(0.25f);
    metal->SetValueWithoutNotify(0.75f);
    EXPECT_TRUE(probe->calls.empty());
    // 3 is cut to maxValue 1, which differs from the 0.75 set silently before, so the listeners
    // run and receive 1.
    metal->SetValue(3.0f);
    EXPECT_EQ(probe->calls.front(), "Scale 1") << "the value is clamped before it is passed";
}

TEST_F(Bindings, ATextFieldPassesItsTextWhenTheEditEnds) {
    nameBox->SetText("Maria");
    // The panel binds only onEndEdit, so setting the text reaches no listener until the edit ends.
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_TRUE(nameBox->EndEdit());
    EXPECT_EQ(probe->calls, (Calls{"Name Maria"}));
}

TEST_F(Bindings, DelayedCallsAndBoundButtonsReachTheSameOperation) {
    probe->Invoke("Ping", 0.5f);
    // 0.6 seconds carry the world past the 0.5 second delay, and the call must have run exactly
    // once.
    world.Advance(0.6f);
    EXPECT_EQ(probe->calls, (Calls{"Ping"}));
    buy->Click();
    // "Ping" is the button's first listener, so its call is the second entry, right behind the one
    // from the delayed call.
    EXPECT_EQ(probe->calls.at(1), "Ping");
}

TEST_F(Bindings, AListenerWhoseTargetIsGoneIsSkippedWithOneErrorLine) {
    engine::Destroy(*world.Find("Target"));
    // The destroy gets a frame to take effect, and the capture starts after it, so the lines
    // counted come from the clicks alone.
    world.Step(0.02f);
    engine::LogCapture log;
    // The button still accepts the click although none of its listeners can run. The second click
    // must add nothing: six lines in all, not twelve.
    EXPECT_TRUE(buy->Click());
    buy->Click();
    EXPECT_EQ(log.CountContaining("Button on 'Buy': the target of its listener 'Ping' is gone"), 1);
    EXPECT_EQ(log.lines().size(), 6u) << "one line for each of the six listeners, once";
}

}  // namespace

namespace {

// Setting the text calls the listeners, which set the text again: "p", then "q", then "p" and so
// on. Two different texts are needed so that each call is a real change. Reaching the checks at
// all is part of the test, since the calls must end by themselves.
TEST(BindingLoops, ListenersThatKeepChangingTheirOwnElementAreStoppedWithOneLine) {
    World world;
    ASSERT_TRUE(engine::LoadSceneText(world, R"({"objects": [{"id": "f", "name": "Field",
      "components": [{"type": "InputField", "fields": {"onValueChanged": [
        {"target": "#f/InputField", "op": "SetText", "arg": "p"},
        {"target": "#f/InputField", "op": "SetText", "arg": "q"}]}}]}]})"));
    auto* field = world.Find("Field")->GetComponent<engine::InputField>();
    engine::LogCapture log;
    field->SetText("z");
    EXPECT_EQ(log.CountContaining("InputField on 'Field': its listeners keep changing it"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
