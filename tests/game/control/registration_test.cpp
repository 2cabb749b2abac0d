// Scene files bind these components by name: every field and operation the scenes use must be
// registered under the game's own spelling.

#include <gtest/gtest.h>

#include "tests/game/control/scene_kit.hpp"

namespace game_test {
namespace {

// Names are compared as text at run time, so renaming a member in C++ compiles without complaint
// and shows up here instead. The check goes one way: a name in the table that is not registered
// fails, but a registered name that is absent from the table goes unnoticed, so new fields and
// operations have to be added by hand.
TEST(Registration, EveryControlComponentHasItsFieldsAndOperations) {
    // A row holds the type, its fields and its operations, and an empty last list means that no
    // operation is checked. A type that is not found is reported and skipped, and the remaining
    // rows are still checked.
    ExpectRegistered({
        {"entraresaircarro",
         {"Player", "conjuntodoplayer", "Player_carro_moto", "botaosaircarro", "botaoentrarcarro",
          "cuboentrarcarro", "cubosaircarro", "cameracarro", "canvascarro", "cuboplayer"},
         {"entrar_carro", "sair_carro"}},
        {"ENTRARCAR", {"ToDentro", "Canvas1"}, {}},
        {"descerdocarro", {"botaosair", "velocimetro"}, {}},
        {"Descerdamoto", {"velocimetro", "botaosair"}, {}},
        {"bloquearsairdocarro", {"scriptsair"}, {}},
        {"ligardesligarmoto",
         {"audio1", "audio2", "audio3", "ligarmotoaudio", "moto", "condicao"},
         {"LDmoto"}},
        {"controlemobile", {"input", "sensibility", "precing"}, {}},
        {"acenderluzfreio", {"luz", "freio", "btnfreio"}, {}},
        {"cameraprimeirapessoacarro",
         {"scriptcamera", "cabecapersonagem", "posicaoinicial", "posicaoativada"},
         {}},
        {"TrocaCam", {"Camera1", "Camera2", "Camera3", "CamAtiva"}, {"TrocarCam"}},
        {"TrocaCammotovlog",
         {"Camera1", "Camera2", "Camera3", "motovlog", "personagem", "CamAtiva"},
         {"TrocarCam"}},
        {"testarparadoouandando", {"km"}, {}},
        {"WheelieMotorcycleCamera", {"botaograu", "botaosemgrau", "controller"}, {"dargrau"}},
        {"PedalLink", {"throttlePedal", "brakePedal", "car", "motorcycle", "jetSki"}, {}},
        {"WalkPad",
         {"forwardPad", "backPad", "leftPad", "rightPad", "runPad", "jumpPad", "character"},
         {}},
    });
}

}  // namespace
}  // namespace game_test
