// Scene files bind these components by name: every field and operation the scenes use must be
// registered under the game's own spelling.

#include <gtest/gtest.h>

#include "tests/game/control/scene_kit.hpp"

namespace game_test {
namespace {

// The rows are plain data for one ExpectRegistered call, so covering another component takes a row
// here, not another test. The names are text: renaming a C++ member does not change its row, and
// the compiler will not point to it.
TEST(Registration, EveryWorldComponentHasItsFieldsAndOperations) {
    // A row gives the component's name, then its fields, then its operations. An empty list asks
    // for none: Menu lists no fields and the one operation ChangeScene. Letter case differs
    // between components and must be kept, as OffCanvas lists ToDentro but abrirportaolateral
    // lists todentro.
    ExpectRegistered({
        {"portaautomatica",
         {"porta1", "posAberto1", "velocidade", "posicInicP1", "numObjDentro"},
         {}},
        {"abrirportaolateral",
         {"posicaoaberto", "posicaoFechado", "portao", "velocidade", "todentro"},
         {}},
        {"OffCanvas", {"ToDentro", "Canvas1"}, {}},
        {"chamarcanvas",
         {"ToDentro", "Canvas1", "nometag", "desativaracanvas"},
         {"todentrof", "todentroNAO"}},
        {"chamarcanvasdisable", {"TAG", "Canvas1"}, {"canvasof"}},
        {"CAIRNOLIMBO", {"player", "lugarpraguinchar", "tagobj"}, {}},
        {"Cairemagua", {"carro", "localircarro"}, {}},
        {"DESATIVARGAMEOBJECTSAOATIVAR", {"OBJETOSDESATIVAR"}, {}},
        {"minimapa", {"marcador", "posicao"}, {}},
        {"BillBoardIcones", {"icones", "cameraMinimapa"}, {"GirarIcones"}},
        {"botaotest",
         {"aberto1", "yourButton", "rotacAberto", "rotacFechado", "som", "volumeFechado",
          "volumeAberto"},
         {"TaskOnClick"}},
        {"Menu", {}, {"ChangeScene"}},
        {"ApplicationManager", {}, {"Quit"}},
        {"webbuton", {}, {"btnYT", "btnInsta", "btntiktok", "btnsuporte"}},
        {"CheckConnection", {"Conected", "NotConected", "Botoes"}, {}},
        {"checarConeccao", {"Conected", "NotConected", "desativar"}, {}},
        {"TimedNotice", {"text", "panel", "seconds"}, {"Show"}},
    });
}

}  // namespace
}  // namespace game_test
