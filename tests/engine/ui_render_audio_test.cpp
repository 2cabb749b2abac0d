// The interface, drawing and sound data components where they have behaviour of their own:
// buttons and their listeners, sliders, text fields, layout and pointer presses, materials and
// a renderer's own copy, line widths, the screen's camera, and sound timing in game time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_cover.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "engine/ui/ui_rect.hpp"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::World;

// An on-screen pedal: notes its pointer presses and releases.
class Pedal : public engine::Behaviour {
  public:
    // Kept in order of arrival, so a test can check that the press came before the release.
    std::vector<std::string> events;
    void OnPointerDown(const engine::PointerEvent&) override { events.push_back("down"); }
    void OnPointerUp(const engine::PointerEvent&) override { events.push_back("up"); }
};
const engine::Registration<Pedal> kPedal("TestPedal");

// ---- buttons, sliders, text fields ----------------------------------------------------------

TEST(Button, CodeListenersOfARemovedOwnerAreNotCalled) {
    World world;
    auto& button = world.CreateObject("button").AddComponent<engine::Button>();
    auto& owner = world.CreateObject("owner").AddComponent<Pedal>();
    int calls = 0;
    // Tied to the owner, unlike the next listener. They add 1 and 10, so the total tells which of
    // them ran.
    button.onClick.AddListener(owner, [&] { ++calls; });
    button.onClick.AddListener([&] { calls += 10; });
    button.Click();
    EXPECT_EQ(calls, 11);
    engine::Destroy(owner.gameObject());
    // The step lets the removal finish before the button is clicked again.
    world.Step(0.02f);
    button.Click();
    // 11 + 10: only the listener without an owner ran; both would have made 22.
    EXPECT_EQ(calls, 21);
}

TEST(Slider, ValuesAreClampedRoundedForWholeNumbersAndNotifiedOnceEachChange) {
    World world;
    auto& slider = world.CreateObject("s").AddComponent<engine::Slider>();
    slider.minValue = 1;
    slider.maxValue = 5;
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider.SetValue(9);
    // Clamps to 5 again, which is no change, so the listener is not told a second time.
    slider.SetValue(9);
    slider.SetValue(-3);
    slider.wholeNumbers = true;
    // Rounds to 3, the nearest whole number, and the listener receives the rounded value.
    slider.SetValue(2.6f);
    EXPECT_EQ(seen, (std::vector<float>{5, 1, 3}));
    // The place within the range: (3 - 1) / (5 - 1) = 0.5.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);

    slider.interactable = false;
    EXPECT_FALSE(slider.UserSetValue(4)) << "the player cannot move a non-interactable slider";
    slider.SetValue(4);
    EXPECT_FLOAT_EQ(slider.value(), 4) << "code still can";
}

TEST(InputField, TheCharacterLimitCountsCharactersNotBytes) {
    World world;
    auto& field = world.CreateObject("f").AddComponent<engine::InputField>();
    field.characterLimit = 4;
    std::vector<std::string> changes;
    field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    EXPECT_TRUE(field.Type("aç"));
    // Two characters are already in, so two of these four still fit and the typing counts as
    // accepted.
    EXPECT_TRUE(field.Type("ão!?"));
    EXPECT_EQ(field.text(), "ação") << "four characters: the limit cuts off '!?'";
    // Four characters in six bytes, as ç and ã take two bytes each in UTF-8.
    EXPECT_EQ(field.text().size(), 6u);
    field.characterLimit = 3;
    // Setting the same text again applies the lowered limit to it.
    field.SetText(field.text());
    EXPECT_EQ(field.text(), "açã");
    EXPECT_TRUE(field.Backspace());
    EXPECT_EQ(field.text(), "aç") << "backspace removes a whole character";
    // One notification for each change, carrying the whole text and not just what was typed.
    EXPECT_EQ(changes, (std::vector<std::string>{"aç", "ação", "açã", "aç"}));
    field.interactable = false;
    EXPECT_FALSE(field.Type("x"));
    EXPECT_FALSE(field.EndEdit());
    // The literal is split because a hex escape takes every hex digit that follows it, so the a
    // and b would be read as part of the second one.
    EXPECT_EQ(engine::Utf8Prefix("\xff\xfe"
                                 "ab",
                                 3),
              "\xff\xfe"
              "a")
        << "stray bytes count as one character each";
}

// ---- layout and pointer presses -------------------------------------------------------------

struct Panel {
    // The world owns these objects. The label is a child of the button; the button and pedal are
    // children of the canvas.
    SceneObject* canvas;
    SceneObject* button;
    SceneObject* label;
    SceneObject* pedal;
};

// Position and size are in canvas units, which the canvas's scale turns into pixels. The returned
// reference lets a caller set further fields, such as hidesCovered.
engine::UiRect& Rect(SceneObject& o, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto& r = o.AddComponent<engine::UiRect>();
    r.anchor = anchor;
    r.pivot = pivot;
    r.position = position;
    r.size = size;
    return r;
}

// A canvas (scale 2) with a 100x40 button centred in the window, a label filling the button,
// and a pedal in the bottom-right corner.
Panel MakePanel(World& world) {
    Panel p;
    p.canvas = &world.CreateObject("canvas");
    p.canvas->AddComponent<engine::Canvas>().scaleFactor = 2;
    p.button = &world.CreateObject("button", p.canvas);
    Rect(*p.button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40});
    p.button->AddComponent<engine::Button>();
    p.label = &world.CreateObject("label", p.button);
    // Anchored at the button's top-left corner with the same size, so it covers the button
    // exactly.
    Rect(*p.label, {0, 0}, {0, 0}, {0, 0}, {100, 40});
    p.label->AddComponent<engine::Text>().text = "Buy";
    p.pedal = &world.CreateObject("pedal", p.canvas);
    // The anchor and pivot are both the bottom-right corner and Y grows downward, so the negative
    // position moves the pedal inward.
    Rect(*p.pedal, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
    p.pedal->AddComponent<Pedal>();
    return p;
}

TEST(UiLayout, ElementsLayOutFromAnchorPivotAndParentInPixels) {
    World world;
    Panel p = MakePanel(world);
    const Vec2 window{800, 600};
    using engine::Rect;
    // The centre of the window is (400, 300); 100x40 units become 200x80 pixels, half of which
    // lies on each side.
    EXPECT_EQ(p.button->GetComponent<engine::UiRect>()->ScreenRect(window),
              (Rect{400 - 100, 300 - 40, 200, 80}));
    EXPECT_EQ(p.label->GetComponent<engine::UiRect>()->ScreenRect(window),
              (Rect{300, 260, 200, 80}));
    // The inset of 10 units becomes 20 pixels and the size of 50 becomes 100.
    EXPECT_EQ(p.pedal->GetComponent<engine::UiRect>()->ScreenRect(window),
              (Rect{800 - 20 - 100, 600 - 20 - 100, 100, 100}));
    // A backdrop fills its parent whatever the window's shape.
    SceneObject& backdrop = world.CreateObject("backdrop", p.canvas);
    auto& fill = backdrop.AddComponent<engine::UiRect>();
    // Its size and position are left unset: the parent's rectangle decides them.
    fill.fillParent = true;
    for (Vec2 w : {Vec2{800, 600}, Vec2{1600, 720}, Vec2{720, 1280}})
        EXPECT_EQ(fill.ScreenRect(w), (Rect{0, 0, w.x, w.y}));

    // A safe area for a notch: what lays out against the window stays inside it (the canvas's
    // scale of 2 applies to the margins too); a fill still covers the whole window, and an
    // element inside another follows its parent.
    engine::UiScene::Of(world).SetSafeArea({20, 5, 30, 10});
    // The right margin of 30 units takes 60 pixels and the bottom margin of 10 takes 20, on top of
    // the pedal's own inset.
    EXPECT_EQ(p.pedal->GetComponent<engine::UiRect>()->ScreenRect(window),
              (Rect{800 - 60 - 20 - 100, 600 - 20 - 20 - 100, 100, 100}));
    // The area left runs from 40 to 740 across and 10 to 580 down, so its centre is (390, 295).
    // The button moves there and the label goes with it.
    EXPECT_EQ(p.label->GetComponent<engine::UiRect>()->ScreenRect(window),
              (Rect{290, 255, 200, 80}));
    EXPECT_EQ(fill.ScreenRect(window), (Rect{0, 0, 800, 600}));
    // A control held by a group that fills the window keeps to the safe area too, as if it
    // stood straight under the canvas; a fill inside the group still covers the whole window.
    SceneObject& inGroup = world.CreateObject("in-group", &backdrop);
    auto& inGroupRect = inGroup.AddComponent<engine::UiRect>();
    // The same anchor, pivot, position and size as the pedal, so the two rectangles can be
    // compared directly.
    inGroupRect.anchor = inGroupRect.pivot = {1, 1};
    inGroupRect.position = {-10, -10};
    inGroupRect.size = {50, 50};
    SceneObject& innerFill = world.CreateObject("inner-fill", &backdrop);
    innerFill.AddComponent<engine::UiRect>().fillParent = true;
    EXPECT_EQ(inGroupRect.ScreenRect(window),
              p.pedal->GetComponent<engine::UiRect>()->ScreenRect(window));
    EXPECT_EQ(innerFill.GetComponent<engine::UiRect>()->ScreenRect(window), (Rect{0, 0, 800, 600}));
}

TEST(UiPointer, PressesGoToTheTopmostElementAndALabelHandsItsPressToItsButton) {
    World world;
    Panel p = MakePanel(world);
    const Vec2 window{800, 600};
    // The label lies over the button, so it is the one found; the button is reached only by asking
    // for the event target.
    EXPECT_EQ(engine::UiElementAt(world, {400, 300}, window), p.label);
    EXPECT_EQ(engine::UiEventTarget(*p.label), p.button);
    EXPECT_EQ(engine::UiElementAt(world, {10, 10}, window), nullptr);

    // A second canvas with a higher sort order covering the window takes the press.
    SceneObject& overlay = world.CreateObject("overlay");
    overlay.AddComponent<engine::Canvas>().sortOrder = 5;
    SceneObject& cover = world.CreateObject("cover", &overlay);
    auto& coverRect = Rect(cover, {0, 0}, {0, 0}, {0, 0}, {800, 600});
    EXPECT_EQ(engine::UiElementAt(world, {400, 300}, window), &cover);
    // The cover stays in place and active, and merely stops taking presses.
    coverRect.raycastTarget = false;
    EXPECT_EQ(engine::UiElementAt(world, {400, 300}, window), p.label) << "clicks pass through";
    // The cover already lets presses through, so with this canvas off nothing is left to find.
    p.canvas->GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(engine::UiElementAt(world, {400, 300}, window), nullptr)
        << "a switched-off canvas is neither drawn nor clicked";
}

TEST(UiPointer, APedalGetsDownAndUpAndAButtonIsClickedOnlyWhenReleasedOverIt) {
    World world;
    Panel p = MakePanel(world);
    const Vec2 window{800, 600};
    auto* pedal = p.pedal->GetComponent<Pedal>();
    // Remembers the pressed element between Press and Release, so the calls have to come in pairs.
    engine::UiPointer finger;
    // The pedal covers 680 to 780 across and 480 to 580 down.
    EXPECT_EQ(finger.Press(world, {750, 550}, window), p.pedal);
    EXPECT_EQ(pedal->events, (std::vector<std::string>{"down"}));
    finger.Release(world, {10, 10}, window);
    EXPECT_EQ(pedal->events, (std::vector<std::string>{"down", "up"}))
        << "the release goes to the pressed element wherever the finger is";

    int clicks = 0;
    p.button->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    finger.Press(world, {400, 300}, window);
    // The button was pressed, but the finger had left it by the release, so no click is made.
    EXPECT_FALSE(finger.Release(world, {10, 10}, window));
    finger.Press(world, {400, 300}, window);
    // The release point differs from the press but is still inside the button, which is enough for
    // a click.
    EXPECT_TRUE(finger.Release(world, {410, 305}, window));
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointer, ADragOverTheFreeScreenTurnsTheViewAndOneOverAControlDoesNot) {
    World world;
    MakePanel(world);
    const Vec2 window{800, 600};
    engine::UiPointer finger;
    // Nothing is under this point, and that is what turns the press into a drag of the view.
    EXPECT_EQ(finger.Press(world, {100, 100}, window), nullptr);
    EXPECT_TRUE(finger.draggingView());
    finger.Move(world, {130, 90});
    finger.Move(world, {150, 95});
    // The release position counts as movement too: 30 + 20 + 10 = 60 across and -10 + 5 + 0 = -5
    // down.
    finger.Release(world, {160, 95}, window);
    EXPECT_FALSE(finger.draggingView());
    // The drag is gathered between frames and becomes readable once a frame begins.
    world.Step(0.02f);
    EXPECT_EQ(engine::Input::GetLookDrag(), Vec2(60, -5)) << "read in the next frame";
    world.Step(0.02f);
    EXPECT_EQ(engine::Input::GetLookDrag(), Vec2(0)) << "and only in that one";

    for (Vec2 control : {Vec2{400, 300}, Vec2{750, 550}}) {  // the button, the pedal
        finger.Press(world, control, window);
        EXPECT_FALSE(finger.draggingView());
        // Moves the same way a view drag would, so a zero below means the press on the control
        // kept it out.
        finger.Move(world, control + Vec2(50, 0));
        finger.Release(world, control + Vec2(50, 0), window);
        world.Step(0.02f);
        EXPECT_EQ(engine::Input::GetLookDrag(), Vec2(0));
    }
}

TEST(UiCovers, APanelHidesWhatItIsDrawnOverButNotItsOwnParentsOrWhatItMisses) {
    World world;
    Panel p = MakePanel(world);  // the button at (300..500, 260..340) pixels, the pedal
    const Vec2 window{800, 600};
    // A shop plate under the button, a panel that opens over the button with an OK inside it,
    // and a second canvas on top whose panel covers the first plate's corner.
    SceneObject& plate = world.CreateObject("plate", p.canvas);
    // The helper returns the rectangle, so the flag that makes it hide what lies under it is set
    // on the spot.
    Rect(plate, {0, 0}, {0, 0}, {0, 0}, {100, 100}).hidesCovered = true;  // 200 pixels a side
    SceneObject& plateButton = world.CreateObject("plate button", &plate);
    Rect(plateButton, {0, 0}, {0, 0}, {10, 10}, {50, 20});
    plateButton.AddComponent<engine::Button>();
    SceneObject& notice = world.CreateObject("notice", p.canvas);
    // At scale 2 this spans 280 to 520 across and 240 to 360 down, which takes in the whole
    // button.
    Rect(notice, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 60}).hidesCovered = true;
    // Cannot be clicked, yet it still takes the press, so nothing beneath the notice receives it.
    notice.AddComponent<engine::Button>().interactable = false;
    SceneObject& ok = world.CreateObject("ok", &notice);
    Rect(ok, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20});
    ok.AddComponent<engine::Button>();

    engine::UiCovers covers;
    // Works out the hidden elements as things stand now; it has to be called again after a change
    // to the panels.
    covers.Find(world, window);
    EXPECT_TRUE(covers.Hidden(*p.button)) << "the notice opened over it";
    EXPECT_TRUE(covers.Hidden(*p.label));
    EXPECT_FALSE(covers.Hidden(notice));
    EXPECT_FALSE(covers.Hidden(ok)) << "a panel's own children are above it";
    EXPECT_FALSE(covers.Hidden(*p.pedal)) << "nothing covers the pedal";
    EXPECT_FALSE(covers.Hidden(plate));
    // The OK spans 360 to 440 by 280 to 320, so this point is on it; the next one misses it and
    // lands on the notice.
    EXPECT_EQ(engine::UiElementAt(world, {400, 300}, window), &ok);
    EXPECT_EQ(engine::UiElementAt(world, {350, 270}, window), &notice)
        << "where the hidden button was, the notice takes the press";

    SceneObject& top = world.CreateObject("top canvas");
    // The higher sort order puts this canvas above the one holding the plate.
    top.AddComponent<engine::Canvas>().sortOrder = 3;
    SceneObject& corner = world.CreateObject("corner", &top);
    Rect(corner, {0, 0}, {0, 0}, {150, 150}, {100, 100}).hidesCovered = true;
    covers.Find(world, window);
    // The corner panel overlaps just the last 50 pixels of the plate each way, and a partial
    // overlap is enough to hide it.
    EXPECT_TRUE(covers.Hidden(plate));
    // The plate's button ends at 120 by 60 and is not touched by the corner panel; it is hidden
    // through its parent.
    EXPECT_TRUE(covers.Hidden(plateButton)) << "a hidden panel takes its children with it";
    // The point is on the plate's button, so this also shows that hidden elements take no presses.
    EXPECT_EQ(engine::UiElementAt(world, {30, 30}, window), nullptr);
    corner.SetActive(false);
    covers.Find(world, window);
    EXPECT_FALSE(covers.Hidden(plateButton)) << "closed, it hides nothing";

    // A backdrop over the whole window stays behind the dialog it holds, and hides the rest.
    SceneObject& backdrop = world.CreateObject("backdrop", &top);
    // The zero size does not matter, since fillParent takes the canvas's rectangle.
    auto& fill = Rect(backdrop, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    fill.fillParent = true;
    fill.hidesCovered = true;
    // A later sibling of the backdrop and not its child, so the parent rule is not what keeps the
    // backdrop visible.
    SceneObject& dialog = world.CreateObject("dialog", &top);
    Rect(dialog, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200}).hidesCovered = true;
    covers.Find(world, window);
    EXPECT_FALSE(covers.Hidden(backdrop));
    EXPECT_FALSE(covers.Hidden(dialog));
    EXPECT_TRUE(covers.Hidden(*p.pedal));
    // This point is on the pedal, but the backdrop above it gets the press.
    EXPECT_EQ(engine::UiElementAt(world, {775, 575}, window), &backdrop);
}

// ---- materials and renderers ----------------------------------------------------------------

TEST(Material, ARenderersOwnCopyChangesThatRendererOnly) {
    World world;
    auto shared = std::make_shared<engine::Material>();
    shared->SetName("Paint");
    auto& a = world.CreateObject("a").AddComponent<engine::MeshRenderer>();
    auto& b = world.CreateObject("b").AddComponent<engine::MeshRenderer>();
    // Both renderers point at one material, so a write to it directly would show on both.
    a.sharedMaterial = shared;
    b.sharedMaterial = shared;

    // Asking for the material makes the copy, even before anything is changed in it.
    engine::AssetRef<engine::Material> own = a.material();
    own->SetFloat("_Metallic", 0.9f);
    // Still at its starting value, so the 0.9 went into the copy.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Metallic"), 0.0f);
    EXPECT_EQ(b.sharedMaterial.get(), shared.get());
    EXPECT_EQ(a.sharedMaterial.get(), own.get()) << "the copy becomes the renderer's material";
    EXPECT_EQ(a.material().get(), own.get()) << "made once";
    EXPECT_EQ(own->name(), "Paint (Instance)");

    // Giving a material discards the renderer's copy, even though it is the one the copy was made
    // from.
    a.SetMaterial(shared);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_NE(a.material().get(), own.get()) << "a newly given material is copied afresh";

    auto& bare = world.CreateObject("bare").AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(bare.material()->shader(), "Standard") << "no material: a default of its own";
}

TEST(Material, SwitchingShadersKeepsValuesAndAddsTheNewShadersDefaults) {
    engine::Material m("Unlit/Color");
    EXPECT_FALSE(m.HasProperty("_Glossiness"));
    // Set before the switch, to tell a value that is kept from one the new shader fills in.
    m.SetFloat("_Metallic", 0.7f);
    EXPECT_TRUE(m.SetShader("Standard"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Metallic"), 0.7f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.5f);
    engine::LogCapture log;
    // An unknown name is refused with one log line, and the current shader stays.
    EXPECT_FALSE(m.SetShader("Shiny"));
    EXPECT_EQ(m.shader(), "Standard");
    EXPECT_EQ(log.lines().size(), 1u);
    // A property the material does not have reads as 0.
    EXPECT_FLOAT_EQ(m.GetFloat("_Nothing"), 0.0f);
}

TEST(LineRenderer, WidthFollowsTheCurveTimesTheMultiplierAndBadIndicesChangeNothing) {
    World world;
    auto& line = world.CreateObject("route").AddComponent<engine::LineRenderer>();
    line.widthCurve = engine::AnimationCurve::Constant(2.0f);
    line.widthMultiplier = 1.5f;
    EXPECT_FLOAT_EQ(line.WidthAt(0.3f), 3.0f);
    line.widthCurve.AddKey(0.5f, 4.0f);
    // The curve is at 3 here, and 3 * 1.5 = 4.5.
    EXPECT_FLOAT_EQ(line.WidthAt(0.25f), 4.5f) << "halfway between 2 and 4";
    // Before the start the curve holds its first value, 2, which gives 3 again.
    EXPECT_FLOAT_EQ(line.WidthAt(-1.0f), 3.0f);

    const engine::Vec3 points[] = {{0, 0, 0}, {1, 0, 0}};
    line.SetPositions(points);
    engine::LogCapture log;
    // With two points the last valid index is 1. This one is refused and logged, and does not
    // lengthen the line.
    line.SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(log.lines().size(), 1u);
    line.SetPosition(1, {5, 0, 0});
    EXPECT_EQ(line.GetPosition(1), (engine::Vec3{5, 0, 0}));
}

TEST(Camera, TheEnabledCameraOnAnActiveObjectWithTheHighestDepthOwnsTheScreen) {
    World world;
    auto& low = world.CreateObject("low").AddComponent<engine::Camera>();
    auto& high = world.CreateObject("high").AddComponent<engine::Camera>();
    low.depth = 0;
    high.depth = 2;
    // Both cameras qualify, so the depth decides; the steps below rule them out one at a time.
    EXPECT_EQ(engine::Camera::Screen(world), &high);
    high.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Screen(world), &low);
    high.SetEnabled(true);
    high.gameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::Screen(world), &low);
    low.gameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::Screen(world), nullptr);
    // The low camera stays off, which makes this one the sole candidate when it is destroyed.
    high.gameObject().SetActive(true);
    engine::Destroy(high.gameObject());
    // No step comes in between: a destroyed camera is passed over before the removal is carried
    // out.
    EXPECT_EQ(engine::Camera::Screen(world), nullptr) << "removal takes effect in searches at once";
}

// ---- sound ----------------------------------------------------------------------------------

TEST(AudioSource, AOneShotPlaysForExactlyItsClipsLengthInGameTime) {
    World world;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->sound = engine::GeneratedSound::Horn;
    clip->length = 0.5f;
    auto& horn = world.CreateObject("horn").AddComponent<engine::AudioSource>();
    horn.clip = clip;
    horn.Play();
    int framesPlaying = 0;
    for (int frame = 0; frame < 50; ++frame) {
        // Read before each step, so it counts the frames starting at 0, 0.02 and so on up to 0.48,
        // which is 25.
        framesPlaying += horn.isPlaying();
        world.Step(0.02f);
    }
    EXPECT_EQ(framesPlaying, 25) << "0.5 s at 0.02 s a frame";
    EXPECT_FALSE(horn.isPlaying());
    horn.Play();
    world.Advance(0.3f);
    // Restarts at 0.3 s into the clip. The check comes 0.6 s after the first Play, when that one
    // would already have ended.
    horn.Play();
    world.Advance(0.3f);
    EXPECT_TRUE(horn.isPlaying()) << "a second Play starts the clip over";
    horn.Stop();
    EXPECT_FALSE(horn.isPlaying());
}

TEST(AudioSource, LoopsPlayUntilStoppedAndSwitchingOffStopsAnySound) {
    World world;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->length = 0.1f;
    auto& engineSound = world.CreateObject("engine").AddComponent<engine::AudioSource>();
    engineSound.clip = clip;
    engineSound.loop = true;
    // Above the allowed range, so it is kept as 1.
    engineSound.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(engineSound.volume(), 1.0f);
    engineSound.Play();
    // Fifty lengths of the 0.1 s clip, so a sound that did not loop would be long over.
    world.Advance(5.0f);
    EXPECT_TRUE(engineSound.isPlaying());
    engineSound.gameObject().SetActive(false);
    EXPECT_FALSE(engineSound.isPlaying());
    engineSound.Play();
    EXPECT_FALSE(engineSound.isPlaying()) << "a source on an inactive object does not play";
    // Set while the object is off, so the next activation is what starts the sound.
    engineSound.playOnAwake = true;
    engineSound.gameObject().SetActive(true);
    EXPECT_TRUE(engineSound.isPlaying()) << "play-on-awake plays each time it is switched on";

    auto& silent = world.CreateObject("silent").AddComponent<engine::AudioSource>();
    silent.Play();
    EXPECT_FALSE(silent.isPlaying()) << "no clip, no sound";
}

TEST(AudioSource, AnotherBackendTakesOverAndOldVoicesReadAsStopped) {
    World world;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->length = 1.0f;
    auto& horn = world.CreateObject("horn").AddComponent<engine::AudioSource>();
    horn.clip = clip;
    horn.Play();
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // Taken before the move, because the audio system owns the backend afterwards.
    auto* fresh = backend.get();
    engine::AudioSystem::Of(world).SetBackend(std::move(backend));
    // The voice belonged to the old backend and means nothing to the new one, so the source reads
    // as stopped until it is played again.
    EXPECT_FALSE(horn.isPlaying());
    horn.Play();
    EXPECT_TRUE(horn.isPlaying());
    // Only the second Play takes a voice; the earlier sound is not carried over.
    EXPECT_EQ(fresh->voicesInUse(), 1);
}

// A device with every voice taken: each Play gets none.
class FullAudioBackend final : public engine::SilentAudioBackend {
  public:
    // An empty voice id is how a backend says that it could not start the sound.
    engine::VoiceId Play(std::shared_ptr<const engine::AudioClip>, float, bool, int64_t) override {
        return {};
    }
};

TEST(AudioSource, ASourceThatGotNoVoiceIsNotKeptAndItsRemovalLeavesNothingBehind) {
    // A source the device refused was kept among the sounding ones and never let go: once its
    // object was removed, the next pause or volume change reached freed memory.
    World world;
    auto& audio = engine::AudioSystem::Of(world);
    audio.SetBackend(std::make_unique<FullAudioBackend>());
    auto clip = std::make_shared<engine::AudioClip>();
    clip->length = 1.0f;
    auto& refused = world.CreateObject("refused").AddComponent<engine::AudioSource>();
    refused.clip = clip;
    refused.Play();
    EXPECT_FALSE(refused.isPlaying());
    // A source counts as sounding only once it has a voice, so a refused one is not registered.
    EXPECT_EQ(audio.soundingCount(), 0u);
    // A working backend again, to show that the refused source does not turn up in the count
    // later.
    audio.SetBackend(std::make_unique<engine::SilentAudioBackend>());
    auto& horn = world.CreateObject("horn").AddComponent<engine::AudioSource>();
    horn.clip = clip;
    horn.Play();
    EXPECT_EQ(audio.soundingCount(), 1u);
    world.Destroy(horn.gameObject());
    world.Destroy(refused.gameObject());
    // Both removals are carried out here, before the pause and the volume change that go through
    // the sounding sources.
    world.Step(0.02f);
    EXPECT_EQ(audio.soundingCount(), 0u) << "a removed source is let go";
    // These two calls have no expectation of their own: the test passes if they touch no removed
    // source.
    world.SetPaused(engine::PauseReason::Menu, true);
    audio.SetChannelVolume(engine::AudioChannel::Effects, 0.5f);
}

TEST(AudioChannels, ChannelVolumesScaleWhatIsHeardAndAPauseSilencesOnlyTheEffects) {
    World world;
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    auto* silent = backend.get();
    auto& audio = engine::AudioSystem::Of(world);
    audio.SetBackend(std::move(backend));
    auto clip = std::make_shared<engine::AudioClip>();
    clip->sound = engine::GeneratedSound::Tune;
    clip->length = 8.0f;
    // Channel and volume are set before Play, so the voice starts at its final loudness. The world
    // owns the returned source.
    auto loopOn = [&](const char* name, engine::AudioChannel channel, float volume) {
        auto& s = world.CreateObject(name).AddComponent<engine::AudioSource>();
        s.clip = clip;
        s.loop = true;
        s.channel = channel;
        s.SetVolume(volume);
        s.Play();
        return &s;
    };
    // The order matters: the hum takes the first voice and the music the second, and the helper
    // below relies on those ids.
    engine::AudioSource* hum = loopOn("hum", engine::AudioChannel::Effects, 0.5f);
    engine::AudioSource* music = loopOn("music", engine::AudioChannel::Music, 0.8f);
    auto heard = [&](engine::AudioSource* s) {
        // The voice a source holds is the one most recently started on that backend.
        return silent->VolumeOf(s == hum ? engine::VoiceId{0, 1} : engine::VoiceId{1, 1});
    };
    EXPECT_FLOAT_EQ(heard(hum), 0.5f);
    EXPECT_FLOAT_EQ(heard(music), 0.8f);

    audio.SetChannelVolume(engine::AudioChannel::Music, 0.5f);
    audio.SetChannelVolume(engine::AudioChannel::Effects, 0.2f);
    // 0.8 * 0.5 = 0.4 for the music, and 0.5 * 0.2 = 0.1 for the hum.
    EXPECT_FLOAT_EQ(heard(music), 0.4f) << "a change is heard at once on playing sounds";
    EXPECT_FLOAT_EQ(heard(hum), 0.1f);
    hum->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(heard(hum), 0.2f) << "the source's own volume times its channel's";

    world.SetPaused(engine::PauseReason::Menu, true);
    EXPECT_FLOAT_EQ(heard(hum), 0.0f) << "game sounds wait with the game";
    EXPECT_FLOAT_EQ(heard(music), 0.4f) << "the music plays on under the pause menu";
    world.SetPaused(engine::PauseReason::Menu, false);
    // The pause did not overwrite the volumes: 1.0 * 0.2 is heard again without another Play.
    EXPECT_FLOAT_EQ(heard(hum), 0.2f);
    audio.SetChannelVolume(engine::AudioChannel::Music, 3.0f);
    EXPECT_FLOAT_EQ(audio.channelVolume(engine::AudioChannel::Music), 1.0f) << "kept within 0 to 1";
    EXPECT_NE(clip->Sample(0.1), 0.0f) << "the tune sounds";
}

}  // namespace
