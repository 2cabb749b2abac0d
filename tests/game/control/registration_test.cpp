// Scene files bind these components by name: every field and operation the scenes use must be
// registered under the game's own spelling.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/type_registry.hpp"

namespace {

struct Names {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> ops;
};

TEST(Registration, EveryControlComponentHasItsFieldsAndOperations) {
    const Names table[] = {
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
        {"PedalLink", {"throttlePedal", "brakePedal", "car", "motorcycle"}, {}},
    };
    for (const Names& n : table) {
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(n.type);
        ASSERT_NE(type, nullptr) << n.type;
        for (const char* f : n.fields)
            EXPECT_NE(type->FindField(f), nullptr) << n.type << "." << f;
        for (const char* op : n.ops)
            EXPECT_NE(type->FindOp(op), nullptr) << n.type << "." << op;
    }
}

}  // namespace
