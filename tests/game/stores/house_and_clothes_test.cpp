// The house (a price the balance must reach, never charged) and the clothing store (textures
// shown at once, stored on leaving, which always costs 500).

#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "game/stores/Sistemacomprarcasa.hpp"
#include "game/stores/lojaroupa.hpp"
#include "tests/game/stores/store_fixture.hpp"

namespace store_test {
namespace {

using game::lojaroupa;
using game::Sistemacomprarcasa;

// The tests drive each store component through its registered operation names and then read the
// results from shown objects, material textures, DataGame::Result and the stored keys. House and
// Clothes each add a factory that puts one filled-in component into the test world. A key that
// should count as an earlier choice is stored before the first frame runs. The house tests step a
// frame after each press before they look, while the leaving test for the clothes reads the
// balance and keys straight after it.
class House : public StoreFixture {
  protected:
    // Index 0 of every list belongs to the same house, the one that compracasa0 and the key casa0
    // address. The entry point and the notice start hidden, so finding them shown means the
    // component switched them on.
    Sistemacomprarcasa& MakeHouse(int price) {
        auto& h = Add<Sistemacomprarcasa>("house");
        h.cubocomprarcasa.push_back(Object("buy point"));
        h.cubosentrarcasa.push_back(Object("entry points", false));
        h.valores.push_back(price);
        h.casas.push_back(0);
        h.Canvasdinheiroinsufuciente = Object("short of money", false);
        return h;
    }
};

TEST_F(House, TheBalanceMustReachThePriceAndIsNeverCharged) {
    struct Case {
        float money;
        bool acquired;
    };
    // 50000 equals the price and must buy. 49999.5 is only half a unit short, so it would wrongly
    // pass if the balance were rounded to a whole number before the comparison.
    for (Case c : {Case{50000, true}, Case{90000, true}, Case{49999.5f, false}}) {
        SCOPED_TRACE(c.money);
        Restart();
        Sistemacomprarcasa& h = MakeHouse(50000);
        Frames();
        DataGame::Result = c.money;
        Press(h, "compracasa0");
        Frames();
        EXPECT_EQ(DataGame::Result, c.money) << "never charged";
        EXPECT_EQ(Shown(h.cubocomprarcasa[0]), !c.acquired);
        EXPECT_EQ(Shown(h.cubosentrarcasa[0]), c.acquired);
        EXPECT_EQ(Shown(h.Canvasdinheiroinsufuciente), !c.acquired);
        // A refused house is stored too, as 0, so the presence of the key is checked apart from
        // its value.
        EXPECT_TRUE(StoredSettings::HasKey("casa0"));
        EXPECT_EQ(StoredSettings::GetInt("casa0"), c.acquired ? 1 : 0);
    }
}

TEST_F(House, AStoredHouseShowsItsEntryPointsOnEveryFrame) {
    StoredSettings::SetInt("casa0", 1);
    Sistemacomprarcasa& h = MakeHouse(50000);
    Frames();
    EXPECT_FALSE(Shown(h.cubocomprarcasa[0]));
    EXPECT_TRUE(Shown(h.cubosentrarcasa[0]));
    // Shown again by hand, because a component that hid the buy point just once would pass the
    // checks above.
    h.cubocomprarcasa[0]->SetActive(true);
    Frames();
    EXPECT_FALSE(Shown(h.cubocomprarcasa[0])) << "the buy point stays out of reach";
}

TEST_F(House, ARefusedPurchaseNeverTakesAnOwnedHouseBack) {
    StoredSettings::SetInt("casa0", 1);
    Sistemacomprarcasa& h = MakeHouse(50000);
    Frames();
    // 10 is far below the price of 50000, so the press is refused and the notice appears. The
    // owned flag must stay 1 both in the list and in the settings.
    DataGame::Result = 10;
    Press(h, "compracasa0");
    Frames();
    EXPECT_TRUE(Shown(h.Canvasdinheiroinsufuciente));
    EXPECT_EQ(h.casas[0], 1);
    EXPECT_EQ(StoredSettings::GetInt("casa0"), 1);
    EXPECT_TRUE(Shown(h.cubosentrarcasa[0]));
}

class Clothes : public StoreFixture {
  protected:
    // Each texture name carries its list index, so Worn tells which entry is on the material. The
    // counts are fields of their own and must agree with the list lengths.
    lojaroupa& MakeStore(int shirts = 3, int shorts = 2) {
        auto& s = Add<lojaroupa>("clothes");
        s.materialcamisa = std::make_shared<engine::Material>();
        s.materialshort = std::make_shared<engine::Material>();
        for (int i = 0; i < shirts; ++i)
            s.texturascamisa.push_back(Texture("shirt " + std::to_string(i)));
        for (int i = 0; i < shorts; ++i)
            s.texturasshort.push_back(Texture("shorts " + std::to_string(i)));
        s.quantidadedetexturacamisa = shirts;
        s.quantidadetexturashort = shorts;
        return s;
    }
    static engine::AssetRef<engine::Texture> Texture(const std::string& name) {
        auto t = std::make_shared<engine::Texture>();
        t->SetName(name);
        return t;
    }
    static std::string Worn(const engine::AssetRef<engine::Material>& m) {
        return m->mainTexture ? m->mainTexture->name() : "none";
    }
};

TEST_F(Clothes, AFreshStartShowsTheFirstTextureOfEach) {
    lojaroupa& s = MakeStore();
    Frames();
    EXPECT_EQ(Worn(s.materialcamisa), "shirt 0");
    EXPECT_EQ(Worn(s.materialshort), "shorts 0");
}

TEST_F(Clothes, TheStepsStayInsideTheListsAndShowAtOnce) {
    lojaroupa& s = MakeStore(3, 2);
    Frames();
    // Four presses on three shirts move the index to 1, then 2, and leave it there. Two presses on
    // two pairs of shorts stop at 1.
    for (int i = 0; i < 4; ++i)
        Press(s, "proximocamisa");
    Press(s, "proximoshort");
    Press(s, "proximoshort");
    Frames();
    EXPECT_EQ(s.indexcamisa, 2);
    EXPECT_EQ(s.indexshort, 1);
    EXPECT_EQ(Worn(s.materialcamisa), "shirt 2");
    EXPECT_EQ(Worn(s.materialshort), "shorts 1");
    Press(s, "anteriorcamisa");
    for (int i = 0; i < 3; ++i)
        Press(s, "anteriorshort");
    Frames();
    EXPECT_EQ(Worn(s.materialcamisa), "shirt 1");
    EXPECT_EQ(Worn(s.materialshort), "shorts 0");
    EXPECT_FALSE(StoredSettings::HasKey("camisaperson")) << "stored only on leaving";
}

TEST_F(Clothes, LeavingStoresBothChoicesAndCosts500EvenIntoTheNegative) {
    lojaroupa& s = MakeStore();
    Frames();
    Press(s, "proximocamisa");
    Press(s, "proximoshort");
    DataGame::Result = 300;
    // No frame runs between the press and the checks, so charging and storing must both happen
    // inside the operation. 300 - 500 gives -200, so the balance is neither tested nor held at
    // zero.
    Press(s, "sair");
    EXPECT_EQ(DataGame::Result, -200.0f);
    EXPECT_EQ(StoredSettings::GetInt("camisaperson"), 1);
    EXPECT_EQ(StoredSettings::GetInt("shortperson"), 1);
    Press(s, "sair");
    EXPECT_EQ(DataGame::Result, -700.0f) << "nothing changed, charged again";
}

TEST_F(Clothes, StoredChoicesAreWornOnTheFirstFrame) {
    StoredSettings::SetInt("camisaperson", 2);
    StoredSettings::SetInt("shortperson", 1);
    lojaroupa& s = MakeStore();
    Frames();
    EXPECT_EQ(Worn(s.materialcamisa), "shirt 2");
    EXPECT_EQ(Worn(s.materialshort), "shorts 1");
}

TEST_F(Clothes, AStoredShirtMissingFromTheListLeavesTheMaterialAsItIs) {
    // The three shirts have indexes 0 to 2, so 7 points at nothing. The shorts have no stored
    // choice and still get entry 0.
    StoredSettings::SetInt("camisaperson", 7);
    lojaroupa& s = MakeStore();
    s.materialcamisa->mainTexture = Texture("scene's own");
    engine::LogCapture log;
    // Three frames against one expected log line: the missing entry is reported once, not on each
    // frame.
    Frames(3);
    EXPECT_EQ(Worn(s.materialcamisa), "scene's own");
    EXPECT_EQ(Worn(s.materialshort), "shorts 0");
    EXPECT_EQ(log.CountContaining("lojaroupa.texturascamisa"), 1);
}

}  // namespace
}  // namespace store_test
