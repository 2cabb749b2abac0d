// Paint for the body parts, the finish sliders of one object and the metallic slider of a
// shared material.

#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/slider.hpp"
#include "game/workshop/BrilhoMaterial.hpp"
#include "game/workshop/Metalicomaterial.hpp"
#include "game/workshop/SetMaterialManager.hpp"
#include "tests/game/workshop/workshop_fixture.hpp"

namespace workshop_test {
namespace {

using engine::AssetRef;
using engine::Material;
using engine::MeshRenderer;

// The result is shared: each renderer given the same reference uses one and the same material, so
// a change made through one shows on the others unless a renderer gets a copy of its own.
AssetRef<Material> MakeMaterial(const char* shader, float metallic, float gloss) {
    auto m = std::make_shared<Material>(shader);
    m->SetFloat("_Metallic", metallic);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

class Paint : public WorkshopFixture {
  protected:
    MeshRenderer& Painted(const std::string& name, AssetRef<Material> material) {
        auto& r = Add<MeshRenderer>(name);
        r.SetMaterial(std::move(material));
        return r;
    }
    // The trailing underscore is needed because a member function cannot have the name of its
    // class. The operation is called by name through the registry, and an unknown paint number
    // still counts as a successful call.
    static void Paint_(game::SetMaterialManager& p, int num) {
        ASSERT_TRUE(engine::registry::CallOp(p, "SetColor", engine::OpArg::Int(num)));
    }
};

TEST_F(Paint, APaintNumberGivesEveryBodyPartThatPaintAndAMissingOneChangesNothing) {
    const AssetRef<Material> original = MakeMaterial("Standard", 0, 0.5f);
    auto& p = Add<game::SetMaterialManager>("paint shop");
    // Three paints, so the valid numbers are 0 to 2; the test uses the last one and then the first
    // invalid number on either side, 3 and -1.
    for (int i = 0; i < 3; ++i)
        p.matIndex.push_back(MakeMaterial("Standard", 0.1f * static_cast<float>(i), 0.5f));
    MeshRenderer* parts[] = {&Painted("hood", original), &Painted("door", original),
                             &Painted("roof", original)};
    for (MeshRenderer* part : parts)
        p.busPart.push_back(part->gameObject());
    Frames();

    Paint_(p, 2);
    for (MeshRenderer* part : parts)
        EXPECT_EQ(part->sharedMaterial, p.matIndex[2]) << part->name();
    engine::LogCapture log;
    Paint_(p, 3);
    Paint_(p, -1);
    for (MeshRenderer* part : parts)
        EXPECT_EQ(part->sharedMaterial, p.matIndex[2]) << part->name();
    // Two calls with missing numbers leave a single line in the log between them.
    EXPECT_EQ(log.CountContaining("SetMaterialManager.matIndex"), 1);
}

TEST_F(Paint, TheFinishSlidersChangeOnlyTheirOwnObject) {
    const AssetRef<Material> shared = MakeMaterial("Standard", 0.3f, 0.7f);
    MeshRenderer& edited = Painted("hood", shared);
    MeshRenderer& other = Painted("door", shared);
    auto& finish = edited.gameObject().AddComponent<game::BrilhoMaterial>();
    auto& metallic = Add<engine::Slider>("metallic");
    auto& gloss = Add<engine::Slider>("gloss");
    finish.slidermetalico = metallic;
    finish.sliderbrilho = gloss;
    // The test connects the sliders itself, before the first frame, so that moving one reaches the
    // component's setters.
    metallic.onValueChanged.AddListener(finish, [&](float v) { finish.SetValuemetalico(v); });
    gloss.onValueChanged.AddListener(finish, [&](float v) { finish.ValueBrilho(v); });
    Frames();
    EXPECT_FLOAT_EQ(metallic.value(), 0.3f) << "the sliders start at the material's finish";
    EXPECT_FLOAT_EQ(gloss.value(), 0.7f);
    // The component gives its object a private copy of the material by the first frame. Without
    // that copy, the edits below would also repaint the door, which shares the original.
    EXPECT_TRUE(edited.HasOwnMaterial());

    // UserSetValue acts as a player's drag and notifies the listeners, which carry the value on to
    // the material and to the component's own fields.
    metallic.UserSetValue(0.9f);
    gloss.UserSetValue(0.2f);
    EXPECT_FLOAT_EQ(edited.sharedMaterial->GetFloat("_Metallic"), 0.9f);
    EXPECT_FLOAT_EQ(edited.sharedMaterial->GetFloat("_Glossiness"), 0.2f);
    EXPECT_FLOAT_EQ(finish.valuemetalico, 0.9f);
    EXPECT_FLOAT_EQ(finish.valuebrilho, 0.2f);
    EXPECT_FLOAT_EQ(other.sharedMaterial->GetFloat("_Metallic"), 0.3f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glossiness"), 0.7f);
}

TEST_F(Paint, AnotherShaderBecomesStandardWithItsDefaultFinish) {
    MeshRenderer& edited = Painted("hood", std::make_shared<Material>("Unlit/Color"));
    auto& finish = edited.gameObject().AddComponent<game::BrilhoMaterial>();
    auto& metallic = Add<engine::Slider>("metallic");
    auto& gloss = Add<engine::Slider>("gloss");
    // Starts at 1 so that the 0 expected below proves the slider was overwritten with the new
    // material's finish and did not just keep its initial value.
    metallic.SetValue(1);
    finish.slidermetalico = metallic;
    finish.sliderbrilho = gloss;
    Frames();
    EXPECT_EQ(edited.sharedMaterial->shader(), "Standard");
    EXPECT_FLOAT_EQ(metallic.value(), 0.0f);
    EXPECT_FLOAT_EQ(gloss.value(), 0.5f);
}

TEST_F(Paint, ASharedMaterialFollowsItsMetallicSliderEveryFrame) {
    const AssetRef<Material> shared = MakeMaterial("Unlit/Color", 0, 0);
    MeshRenderer& a = Painted("hood", shared);
    MeshRenderer& b = Painted("door", shared);
    auto& m = Add<game::Metalicomaterial>("metallic paint");
    auto& slider = Add<engine::Slider>("metallic");
    // Here the shared material itself is edited, with no copy per object, so the hood and the door
    // change together.
    m.Materialdometalico = shared;
    m.slidermetalico = slider;
    slider.SetValue(0.6f);
    Frames();
    EXPECT_EQ(shared->shader(), "Standard");
    EXPECT_FLOAT_EQ(a.sharedMaterial->GetFloat("_Metallic"), 0.6f);
    EXPECT_FLOAT_EQ(b.sharedMaterial->GetFloat("_Metallic"), 0.6f);
    // Changes the material without touching the slider. The next frame must bring 0.6 back, which
    // an update driven only by slider movement would not do.
    shared->SetFloat("_Metallic", 0);
    Frames();
    EXPECT_FLOAT_EQ(shared->GetFloat("_Metallic"), 0.6f) << "written whether the slider moved";
}

}  // namespace
}  // namespace workshop_test
