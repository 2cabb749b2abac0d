/*
 * Holds the game's state in static members and fills it from the stored settings. Awake gathers
 * the tagged objects and keeps this one across scene loads; Start then walks KeyTable, copying
 * each stored value into its field, or storing the field's present value where the key is missing.
 * Table rows point straight at the statics, and the numbered vehicles are reached through pointer
 * arrays shared with CarroFloat and CarroOwned. Jobs change the state directly, for example by
 * adding pay to Result.
 */
#include "game/state/DataGame.hpp"

#include <cassert>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/settings/stored_settings.hpp"

namespace game {

// These zeros double as the first stored values, because Start writes a field's present value
// under a key that does not exist yet.
float DataGame::SuspensionRear = 0;
float DataGame::SuspensionFront = 0;
float DataGame::Result = 0;
int DataGame::RodasIndex = 0;
int DataGame::IndexCaixas = 0;
int DataGame::SelectionIndexCar = 0;
// No initialisers are needed: static storage is zeroed before any code runs, so the flags start as
// false and the numbers as 0.
bool DataGame::Carro1, DataGame::Carro2, DataGame::Carro3, DataGame::Carro4, DataGame::Carro5,
    DataGame::Carro6, DataGame::Carro7, DataGame::Carro8, DataGame::Carro9, DataGame::Carro10,
    DataGame::Carro11, DataGame::Carro12, DataGame::Carro13, DataGame::Carro14, DataGame::Carro15,
    DataGame::Carro16, DataGame::Carro17, DataGame::Carro18, DataGame::Carro19, DataGame::Carro20,
    DataGame::Carro21, DataGame::Carro22, DataGame::Carro23, DataGame::Carro24, DataGame::Carro25;
float DataGame::Carro1Float, DataGame::Carro2Float, DataGame::Carro3Float, DataGame::Carro4Float,
    DataGame::Carro5Float, DataGame::Carro6Float, DataGame::Carro7Float, DataGame::Carro8Float,
    DataGame::Carro9Float, DataGame::Carro10Float, DataGame::Carro11Float, DataGame::Carro12Float,
    DataGame::Carro13Float, DataGame::Carro14Float, DataGame::Carro15Float, DataGame::Carro16Float,
    DataGame::Carro17Float, DataGame::Carro18Float, DataGame::Carro19Float, DataGame::Carro20Float,
    DataGame::Carro21Float, DataGame::Carro22Float, DataGame::Carro23Float, DataGame::Carro24Float,
    DataGame::Carro25Float;
bool DataGame::Fixa, DataGame::Media, DataGame::Baixa, DataGame::Original;
float DataGame::FixaFloat, DataGame::MediaFloat, DataGame::BaixaFloat, DataGame::OriginalFloat;
bool DataGame::UsarFixa, DataGame::UsarMedia, DataGame::UsarBaixa, DataGame::UsarOriginal;
float DataGame::UsarFixaFloat, DataGame::UsarMediaFloat, DataGame::UsarBaixaFloat,
    DataGame::UsarOriginalFloat;
bool DataGame::jetbool;
float DataGame::jetfloat;

namespace {

// Entry n - 1 belongs to vehicle n: entry 0 is Carro1Float and entry 24 is Carro25Float. The order
// must hold, since both CarroFloat and the key names built in KeyTable rely on it.
float* const kCarroFloats[25] = {
    &DataGame::Carro1Float,  &DataGame::Carro2Float,  &DataGame::Carro3Float,
    &DataGame::Carro4Float,  &DataGame::Carro5Float,  &DataGame::Carro6Float,
    &DataGame::Carro7Float,  &DataGame::Carro8Float,  &DataGame::Carro9Float,
    &DataGame::Carro10Float, &DataGame::Carro11Float, &DataGame::Carro12Float,
    &DataGame::Carro13Float, &DataGame::Carro14Float, &DataGame::Carro15Float,
    &DataGame::Carro16Float, &DataGame::Carro17Float, &DataGame::Carro18Float,
    &DataGame::Carro19Float, &DataGame::Carro20Float, &DataGame::Carro21Float,
    &DataGame::Carro22Float, &DataGame::Carro23Float, &DataGame::Carro24Float,
    &DataGame::Carro25Float};
// Numbered like kCarroFloats. KeyTable has no rows for these flags, so Start does not fill them.
bool* const kCarros[25] = {
    &DataGame::Carro1,  &DataGame::Carro2,  &DataGame::Carro3,  &DataGame::Carro4,
    &DataGame::Carro5,  &DataGame::Carro6,  &DataGame::Carro7,  &DataGame::Carro8,
    &DataGame::Carro9,  &DataGame::Carro10, &DataGame::Carro11, &DataGame::Carro12,
    &DataGame::Carro13, &DataGame::Carro14, &DataGame::Carro15, &DataGame::Carro16,
    &DataGame::Carro17, &DataGame::Carro18, &DataGame::Carro19, &DataGame::Carro20,
    &DataGame::Carro21, &DataGame::Carro22, &DataGame::Carro23, &DataGame::Carro24,
    &DataGame::Carro25};

// One row of the stored-settings table the store loads, in its order.
struct KeyEntry {
    std::string key;
    // The pointer's type also selects the stored type: a float* row is read and written as a
    // float, an int* row as an integer.
    std::variant<float*, int*> field;
};

// Builds the table on the first call and returns the same one afterwards. Rows hold addresses of
// static fields, so writing through a row changes the game state itself.
const std::vector<KeyEntry>& KeyTable() {
    static const std::vector<KeyEntry> table = [] {
        std::vector<KeyEntry> t;
        // "Suspension" (order 1) is handled apart: it fills two fields.
        t.push_back({"WheelTransform", &DataGame::RodasIndex});
        t.push_back({"SomObject", &DataGame::IndexCaixas});
        t.push_back({"Dinheiro", &DataGame::Result});
        // n = 1 pairs the key "Carro1" with entry 0, and n = 25 pairs "Carro25" with entry 24.
        // Under a changed key Start would no longer find a value saved under the old one.
        for (int n = 1; n <= 25; ++n)
            t.push_back({"Carro" + std::to_string(n), kCarroFloats[n - 1]});
        // The key has the flag's name, but the value kept under it is the float jetfloat; jetbool
        // itself has no row.
        t.push_back({"jetbool", &DataGame::jetfloat});
        t.push_back({"SuspFixa", &DataGame::FixaFloat});
        t.push_back({"SuspMedia", &DataGame::MediaFloat});
        t.push_back({"SuspBaixa", &DataGame::BaixaFloat});
        t.push_back({"SuspOriginal", &DataGame::OriginalFloat});
        t.push_back({"UsarFixa", &DataGame::UsarFixaFloat});
        t.push_back({"UsarBaixa", &DataGame::UsarBaixaFloat});  // before "UsarMedia"
        t.push_back({"UsarMedia", &DataGame::UsarMediaFloat});
        t.push_back({"UsarOriginal", &DataGame::UsarOriginalFloat});
        return t;
    }();
    return table;
}

}  // namespace

// Vehicle numbers start at 1, so CarroFloat(1) is entry 0. The result is a reference, which lets
// callers assign to the field. The assert vanishes in builds with NDEBUG, so callers must keep n
// within range themselves.
float& DataGame::CarroFloat(int n) {
    assert(n >= 1 && n <= 25 && "vehicles are numbered 1 to 25");
    return *kCarroFloats[n - 1];
}

bool& DataGame::CarroOwned(int n) {
    assert(n >= 1 && n <= 25 && "vehicles are numbered 1 to 25");
    return *kCarros[n - 1];
}

// Returns the statics to their starting zeros and false without touching the stored settings, so a
// later Start loads the saved values again. A static added to the class needs a line here too, or
// its value would survive the reset.
void DataGame::ResetStatics() {
    SuspensionRear = SuspensionFront = Result = 0;
    RodasIndex = IndexCaixas = SelectionIndexCar = 0;
    for (int n = 1; n <= 25; ++n) {
        CarroFloat(n) = 0;
        CarroOwned(n) = false;
    }
    Fixa = Media = Baixa = Original = false;
    FixaFloat = MediaFloat = BaixaFloat = OriginalFloat = 0;
    UsarFixa = UsarMedia = UsarBaixa = UsarOriginal = false;
    UsarFixaFloat = UsarMediaFloat = UsarBaixaFloat = UsarOriginalFloat = 0;
    jetbool = false;
    jetfloat = 0;
}

void DataGame::Awake() {
    std::vector<engine::SceneObject*> found;
    engine::World::Current().FindObjectsWithTag("DATA", found);
    // Emptied first so that the list holds just the objects found by this search.
    Datas.clear();
    for (engine::SceneObject* o : found)
        Datas.push_back(o);
    // The game values are static, so they outlive whichever object is destroyed here.
    if (Datas.size() >= 2) engine::Destroy(*Datas[0]);
    engine::DontDestroyOnLoad(gameObject());
}

void DataGame::Start() {
    using engine::StoredSettings;
    // A stored 0.3 gives 0.3 in both fields, so front and rear are equal after a load even if they
    // differed before.
    if (StoredSettings::HasKey("Suspension")) {
        SuspensionRear = StoredSettings::GetFloat("Suspension");
        SuspensionFront = StoredSettings::GetFloat("Suspension");
    } else {
        StoredSettings::SetFloat("Suspension", SuspensionRear);
        StoredSettings::SetFloat("Suspension", SuspensionFront);
    }
    for (const KeyEntry& e : KeyTable()) {
        if (auto* f = std::get_if<float*>(&e.field)) {
            // A stored value wins over the field; a missing key is created from it. With
            // "Dinheiro" absent and Result at 0, a 0 is stored. After the loop every key in the
            // table exists, but later changes to the fields are not written back here.
            if (StoredSettings::HasKey(e.key))
                **f = StoredSettings::GetFloat(e.key);
            else
                StoredSettings::SetFloat(e.key, **f);
        } else {
            // The variant has two alternatives, so a row that is not float* must be int*. A third
            // type would need its own branch, as std::get throws when the type does not match.
            int* i = std::get<int*>(e.field);
            if (StoredSettings::HasKey(e.key))
                *i = StoredSettings::GetInt(e.key);
            else
                StoredSettings::SetInt(e.key, *i);
        }
    }
}

void DataGame::Describe(engine::TypeBuilder<DataGame>& t) {
    t.Summary(
        "The game's shared state: loads every stored key on its first frame and keeps it for all "
        "components.");
    // First among the first-frame hooks due together: every other component reads the loaded state.
    t.Field("Datas", &DataGame::Datas).StartOrder(-100);
}

namespace {
const engine::Registration<DataGame> kDataGame("DataGame");
}

}  // namespace game
