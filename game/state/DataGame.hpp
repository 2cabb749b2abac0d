#pragma once
// The game's shared state: process-wide static fields that every component reads and writes
// directly (money, vehicle ownership, the wheel index, suspension values). The component sits on
// the object tagged "DATA", which survives scene loads; on its first frame it fills the fields from
// stored settings, or stores the current value of every key that is not there yet.

#include <string_view>

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class DataGame : public engine::Behaviour {
  public:
    // Objects tagged "DATA" found on creation.
    engine::Array<engine::Ref<engine::SceneObject>> Datas;

    static float SuspensionRear;
    static float SuspensionFront;
    static float Result;  // the player's money, whole units held as a float
    static int RodasIndex;
    static int IndexCaixas;
    static int SelectionIndexCar;  // not stored: every run starts at vehicle 0

    static bool Carro1, Carro2, Carro3, Carro4, Carro5, Carro6, Carro7, Carro8, Carro9, Carro10,
        Carro11, Carro12, Carro13, Carro14, Carro15, Carro16, Carro17, Carro18, Carro19, Carro20,
        Carro21, Carro22, Carro23, Carro24, Carro25;
    static float Carro1Float, Carro2Float, Carro3Float, Carro4Float, Carro5Float, Carro6Float,
        Carro7Float, Carro8Float, Carro9Float, Carro10Float, Carro11Float, Carro12Float,
        Carro13Float, Carro14Float, Carro15Float, Carro16Float, Carro17Float, Carro18Float,
        Carro19Float, Carro20Float, Carro21Float, Carro22Float, Carro23Float, Carro24Float,
        Carro25Float;

    static bool Fixa, Media, Baixa, Original;
    static float FixaFloat, MediaFloat, BaixaFloat, OriginalFloat;
    static bool UsarFixa, UsarMedia, UsarBaixa, UsarOriginal;
    static float UsarFixaFloat, UsarMediaFloat, UsarBaixaFloat, UsarOriginalFloat;
    static bool jetbool;
    static float jetfloat;  // 1.0: the jet ski is owned

    // Vehicle n (1 to 25): its stored ownership flag and its cached owned flag.
    static float& CarroFloat(int n);
    static bool& CarroOwned(int n);

    // Every static back to its start-of-process value (tests).
    static void ResetStatics();

    void Awake() override;
    void Start() override;

    static void Describe(engine::TypeBuilder<DataGame>& t);
};

}  // namespace game
