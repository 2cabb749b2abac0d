// The workshop as a scene file gives it: fields and operations bound by the game's own names.

#include "engine/scene/scene_file.hpp"
#include "engine/core/log.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/workshop/tamanhoaro.hpp"
#include "tests/game/workshop/workshop_fixture.hpp"

namespace workshop_test {
namespace {

// Builds a small workshop from JSON text and works it through button clicks alone. The JSON fills
// component fields and wires each onClick to an operation by its name, so a renamed field or
// operation shows up here. The clicks run in one world, one after another, and each result is read
// where the game leaves it: the hood's shared material, the stored rim size and the static wheel
// index.
class WorkshopScene : public WorkshopFixture {
  protected:
    bool Click(const char* id) { return world().Find(id)->GetComponent<engine::Button>()->Click(); }
};

TEST_F(WorkshopScene, ButtonsBoundByNamePaintSaveTheRimsAndLeaveTheWheelShop) {
    engine::LogCapture log;  // the shops' screens are left out of this scene
    // "#id" names an object and "#id/Type" a component on it. References may point forward: the
    // rims name #larger/Button and the wheels #workshop-panel before those objects are listed.
    ASSERT_TRUE(engine::LoadSceneText(world(), R"({
      "materials": {"Red": {"shader": "Standard"}, "Blue": {"shader": "Standard"}},
      "objects": [
        {"id": "hood", "components": [{"type": "MeshRenderer"}]},
        {"id": "paint", "components": [{"type": "SetMaterialManager", "fields": {
          "matIndex": ["Red", "Blue"], "busPart": ["#hood"]}}]},
        {"id": "blue", "components": [{"type": "Button", "fields": {"onClick": [
          {"target": "#paint/SetMaterialManager", "op": "SetColor", "arg": 1}]}}]},
        {"id": "wheel", "transform": {"scale": [0.7, 1, 1]}},
        {"id": "rims", "components": [{"type": "tamanhoaro", "fields": {
          "rodafrentedireita": "#wheel", "quantidadetamanhos": 2, "quantidadealmentar": 0.5,
          "keysalvar": "AroCarro1", "Aumentar": "#larger/Button"}}]},
        {"id": "larger", "components": [{"type": "Button"}]},
        {"id": "save", "components": [{"type": "Button", "fields": {"onClick": [
          {"target": "#rims/tamanhoaro", "op": "sairesalvar"}]}}]},
        {"id": "wheels", "components": [{"type": "selecionarrodas", "fields": {
          "keydasrodasdocarro": "RodasCarro1", "quantidadederodas": 3,
          "rodausando": 2, "paneloficina": "#workshop-panel"}}]},
        {"id": "workshop-panel", "active": false},
        {"id": "leave", "components": [{"type": "Button", "fields": {"onClick": [
          {"target": "#wheels/selecionarrodas", "op": "saiir"}]}}]}]})"));
    world().Step(0.02f);
    EXPECT_TRUE(Click("blue"));
    EXPECT_EQ(world().Find("hood")->GetComponent<engine::MeshRenderer>()->sharedMaterial->name(),
              "Blue");
    EXPECT_TRUE(Click("larger"));
    EXPECT_TRUE(Click("save"));
    // No size is stored beforehand, so the rims start at 1 and one step of 0.5 makes 1.5;
    // sairesalvar then writes it under keysalvar.
    EXPECT_EQ(StoredSettings::GetFloat("AroCarro1"), 1.5f);
    EXPECT_TRUE(Click("leave"));
    // No button browsed the wheels: the 2 is the rodausando given in the scene, which saiir copies
    // to the shared index.
    EXPECT_EQ(DataGame::RodasIndex, 2);
    EXPECT_TRUE(world().Find("workshop-panel"));
}

}  // namespace
}  // namespace workshop_test
