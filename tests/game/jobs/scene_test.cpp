// The job components as a scene file gives them: every field and every operation by its name.

#include "engine/core/log.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/ui/button.hpp"
#include "game/jobs/testegasolina.hpp"
#include "game/jobs/trabalhocaminhao.hpp"
#include "game/state/DataGame.hpp"
#include "tests/game/jobs/jobs_fixture.hpp"

namespace jobs_test {
namespace {

// Every job component with every field set, and one button for every operation.
constexpr const char* kScene = R"({
  "templates": [{"id": "tpl", "name": "carrocinha"}],
  "objects": [
    {"id": "p0"}, {"id": "p1"}, {"id": "t", "active": false}, {"id": "g", "active": false},
    {"id": "s"}, {"id": "o", "active": false}, {"id": "canvas", "active": false},
    {"id": "v0"}, {"id": "hitch", "parent": "#v0"},
    {"id": "car", "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}]},
    {"id": "joint", "components": [{"type": "Rigidbody"}, {"type": "Joint"}]},
    {"id": "wheel", "parent": "#car", "components": [{"type": "WheelCollider"}]},
    {"id": "jobs", "components": [
      {"type": "trabalharcarro", "fields": {
        "posicoesentregar": ["#p0", "#p1"], "CUBOENTREGA": "#t", "cargas": ["#o", "#o", "#o"],
        "irgps": "#g", "carretinha": "#o", "preco": 300, "posicaopraentregar": 0,
        "cargasindex": 0}},
      {"type": "trabalhocaminhao", "fields": {
        "posicoesentregar": ["#p0"], "CUBOENTREGA": "#t", "soms": "#s", "irgps": "#g",
        "cargabau": "#o", "cargagas": "#o", "cargablocos": "#o", "chassisbau": "#o",
        "chassismadeira": "#o", "chassisferro": "#o", "posicaopraentregar": 0}},
      {"type": "trabalhodoovo", "fields": {
        "posicoesentregar": ["#p0"], "CUBOENTREGA": "#t", "soms": "#s", "irgps": "#g",
        "caixasdeovo": "#o", "precoentrega": 120, "botoes": "#o", "posicaopraentregar": 0}},
      {"type": "trabalho", "fields": {
        "carrocinha": "#tpl", "posiçoesparacarrocinha": [[0, 0, 0], [1, 0, 0], [2, 0, 0]],
        "rotacao": [[0, 0, 0], [0, 90, 0], [0, 180, 0]],
        "players": ["#v0/Transform", "#v0/Transform", "#v0/Transform"],
        "destinos": ["#b0/Button"]}},
      {"type": "TRABALHOGUINCHO", "fields": {
        "posicoesentregar": ["#p0"], "posicaobuscar": ["#p1"], "CUBOENTREGA": "#t",
        "cubobuscar": "#o", "soms": "#s", "irgps": "#g", "carrosguinchar": ["#o"],
        "cargascarros": ["#o"], "canvasguinchando": "#canvas", "posicaopraentregar": 0,
        "indexposicaobuscar": 0, "indexcarros": 0}},
      {"type": "guinchomoto", "fields": {
        "player": "#car", "posicaoposto": "#p0", "posicaocasaicicial": "#p1"}},
      {"type": "testegasolina", "fields": {
        "targetVehicle": null, "refillSpeed": 2.0, "capacidade": 0, "litros": null}},
      {"type": "engatar", "fields": {
        "engatecarro": ["#hitch/Transform"], "carrocinha": "#joint/Joint",
        "posicao": [[0, 0, 0]], "engatar1": "#b0/Button"}},
      {"type": "testengatejet", "fields": {
        "carrocinha": "#joint/Joint", "carroengatar": "#car/Rigidbody"}},
      {"type": "Carretinha", "fields": {
        "Roda1": "#o/Transform", "Roda2": "#o/Transform", "Roda3": "#o/Transform",
        "Roda4": "#o/Transform", "Collider1": "#wheel/WheelCollider",
        "Collider2": "#wheel/WheelCollider", "Collider3": "#wheel/WheelCollider",
        "Collider4": "#wheel/WheelCollider"}},
      {"type": "rotacaocarretinha", "fields": {"rotacaoinicial": [0, 45, 0]}}
    ]},
    {"id": "cartow", "components": [
      {"type": "guincho", "fields": {
        "posiinicial": [1, 0, 0], "rotacaoinicial": [0, 0, 0], "valorguincho": 10,
        "posiiniciale": [2, 0, 0], "rotacaoiniciale": [0, 90, 0], "valorguinchoe": 20,
        "posiinicialg": [3, 0, 0], "rotacaoinicialg": [0, 180, 0], "valorguinchog": 30}}]},
    {"id": "b0", "components": [{"type": "Button"}]},
    {"id": "buttons", "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "#jobs/trabalharcarro", "op": "trabalhar"},
      {"target": "#jobs/trabalharcarro", "op": "completarentrega"},
      {"target": "#jobs/trabalhocaminhao", "op": "trabalharbau"},
      {"target": "#jobs/trabalhocaminhao", "op": "trabalharCARROCERIA"},
      {"target": "#jobs/trabalhocaminhao", "op": "trabalharcacamba"},
      {"target": "#jobs/trabalhocaminhao", "op": "completarentrega"},
      {"target": "#jobs/trabalhodoovo", "op": "trabalhar"},
      {"target": "#jobs/trabalhodoovo", "op": "continuartrabalho"},
      {"target": "#jobs/trabalhodoovo", "op": "completarentregaeparar"},
      {"target": "#jobs/trabalho", "op": "posicionar"},
      {"target": "#jobs/TRABALHOGUINCHO", "op": "trabalharguincho"},
      {"target": "#jobs/TRABALHOGUINCHO", "op": "guinchar"},
      {"target": "#jobs/TRABALHOGUINCHO", "op": "completarentrega"},
      {"target": "#cartow/guincho", "op": "Setguinchar"},
      {"target": "#cartow/guincho", "op": "Setemprego"},
      {"target": "#cartow/guincho", "op": "Setgasolina"},
      {"target": "#jobs/guinchomoto", "op": "irposto"},
      {"target": "#jobs/guinchomoto", "op": "ircasa"},
      {"target": "#jobs/engatar", "op": "ancorar"},
      {"target": "#jobs/testengatejet", "op": "engatar"},
      {"target": "#jobs/testengatejet", "op": "deseengatar"},
      {"target": "#jobs/rotacaocarretinha", "op": "Setemprego"}
    ]}}]},
    {"id": "bau", "components": [{"type": "Button", "fields": {"onClick": [
      {"target": "#jobs/trabalhocaminhao", "op": "trabalharbau"}]}}]}
  ]
})";

// Names are plain strings in a scene, so a field or operation renamed in the code is not caught by
// the compiler. This test loads a scene that uses them and then checks samples of the result: a
// number, object references, and the money moved by a button bound to 22 operations. When a job
// component gains a field or an operation, kScene needs it too, and the expected sum changes if
// the operation moves money.
TEST_F(JobsTest, ASceneFileSetsEveryFieldAndBindsEveryOperationByName) {
    engine::LogCapture log;  // the scene holds two places: most destinations drawn are missing
    // The jobs object refers to #b0, which comes later in the objects list, so loading has to
    // resolve references whatever their order. One field name, posiçoesparacarrocinha, is not
    // plain ASCII and has to match in the same encoding in the scene and in the code.
    ASSERT_TRUE(engine::LoadSceneText(world, kScene, "jobs.json"));
    // Gives the components their first frame before anything is clicked. engatar, for one, wires
    // its button and records a hitch point then, and ancorar is among the operations run below.
    Steps(1);
    auto* station = world.Find("jobs")->GetComponent<game::testegasolina>();
    // The scene sets 2, which differs from the 1 that the fuel tests call the default speed, so a
    // value that was not read from the scene would show.
    EXPECT_EQ(station->refillSpeed, 2.0f);
    auto* truck = world.Find("jobs")->GetComponent<game::trabalhocaminhao>();
    // This button is bound to trabalharbau alone, so the two checks below see the effect of one
    // operation. It is clicked before the big button, whose other jobs share the same #t, #s and
    // #g objects and would blur the result.
    world.Find("bau")->GetComponent<engine::Button>()->Click();
    // Both objects start in the opposite state: #t is switched off in the scene and #s is on by
    // default. The checks therefore prove that the references were bound as well as that the
    // operation ran.
    EXPECT_TRUE(Active(truck->CUBOENTREGA));
    EXPECT_FALSE(Active(truck->soms));

    // Every operation once, in the order above; the tows alone cost 10 + 20 + 30 + 2 * 250.
    game::DataGame::Result = 0;
    // One click runs the whole onClick list. The jobs that pay come before the tows, so the
    // balance has climbed to 5540 by the time the first tow is charged.
    world.Find("buttons")->GetComponent<engine::Button>()->Click();
    // The terms follow the button's order: preco 300, the truck's 2500, precoentrega 120 twice,
    // the tow job's 2500, then 560 for the tows, 4980 in all. The 300, the 120 and the tow prices
    // 10, 20 and 30 come from fields in the scene, so the sum also checks that those were read.
    // The 2500s and the 250s are not in the scene and belong to the components. Operations that
    // move no money, such as posicionar or ancorar, leave no trace in this sum.
    EXPECT_EQ(game::DataGame::Result, 300 + 2500 + 120 + 120 + 2500 - 560);
}

}  // namespace
}  // namespace jobs_test
