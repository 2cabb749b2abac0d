// The sound shop, the box-texture picker and the panel that follows the sound system.

#include <memory>
#include <string>

#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "game/workshop/mudartexturas.hpp"
#include "game/workshop/oficinasom.hpp"
#include "game/workshop/verificadorsom.hpp"
#include "tests/game/workshop/workshop_fixture.hpp"

namespace workshop_test {
namespace {

using game::mudartexturas;
using game::oficinasom;

// Exercises buying, browsing and fitting sound boxes, picking their texture, and the panels that
// appear with the sound system. Tests fill a component's fields first, run a frame so that it
// starts with them, then click and read visibility, texts, money and stored settings. The shop and
// the picker meet in the static oficinasom::indexsomtextura: the picker moves it, and fitting a
// box stores it as "texturesom". The workshop fixture resets that static, since it would otherwise
// carry over between tests.
constexpr int kBoxes = 4;
constexpr const char* kKey = "SomCarro1";

class SoundShop : public WorkshopFixture {
  protected:
    // Call this before the first Frames(), and store any setting under kKey before that frame too.
    // The lists run in parallel: box i costs valoressom[i], so box 0 is free and box 2 costs 900.
    oficinasom& MakeShop() {
        auto& s = Add<oficinasom>("sound shop");
        s.caixas = Objects("box ", kBoxes, false);
        s.valoressom = engine::Array<float>({0, 600, 900, 1500});
        s.mostrarvalorsom = Text("price");
        s.modelosom = Text("model");
        s.panelsom = Object("sound panel", false);
        AddShopScreen(s);
        s.keydosave = kKey;
        // This is the last valid index, 3, and not the count of 4; browsing stops there.
        s.quantidadedesons = kBoxes - 1;
        return s;
    }
    static void Next(oficinasom& s) { EXPECT_TRUE(Click(s.BotaoProximo)); }
    static void Previous(oficinasom& s) { EXPECT_TRUE(Click(s.BotaoAnterior)); }
};

// The price must be exceeded, not just met: 900 buys nothing at a price of 900, while 900.5 buys
// the box and leaves 0.5.
TEST_F(SoundShop, ABoxCostsMoreThanItsPriceAndIsStoredWithTheBoxTexture) {
    struct Case {
        float money;
        bool bought;
    };
    for (Case c : {Case{900, false}, Case{900.5f, true}}) {
        SCOPED_TRACE(c.money);
        Restart();
        oficinasom& s = MakeShop();
        // Set by hand in place of a picker, so that a purchase has a texture number other than the
        // default 0 to store.
        oficinasom::indexsomtextura = 2;
        Frames();
        EXPECT_TRUE(s.entrar->Click());
        Next(s);
        Next(s);
        Frames();
        EXPECT_EQ(s.mostrarvalorsom->text, "900");
        EXPECT_EQ(s.modelosom->text, "2");
        DataGame::Result = c.money;
        EXPECT_TRUE(s.comprar->Click());
        Frames();
        EXPECT_EQ(DataGame::Result, c.bought ? 0.5f : 900.0f);
        EXPECT_EQ(Shown(s.DinheiroInsuficiente), !c.bought);
        EXPECT_EQ(s.somusando, c.bought ? 2 : 0);
        EXPECT_EQ(s.somcomprado, c.bought ? 2 : 0);
        EXPECT_EQ(StoredSettings::HasKey(kKey), c.bought);
        EXPECT_EQ(StoredSettings::GetInt(kKey), c.bought ? 2 : 0);
        // The texture is stored by the purchase itself, so a refused one must leave the key absent
        // and not merely at 0.
        EXPECT_EQ(StoredSettings::HasKey("texturesom"), c.bought);
        EXPECT_EQ(StoredSettings::GetInt("texturesom"), c.bought ? 2 : 0);
        EXPECT_TRUE(Shown(s.panelsom)) << "the shop stays open";
        // The buy button is hidden while the browsed box is the fitted one, which is the case
        // right after a purchase.
        EXPECT_EQ(Shown(s.comprar->gameObject()), !c.bought);
    }
}

TEST_F(SoundShop, BrowsingAndLeavingPutsTheFittedBoxBack) {
    StoredSettings::SetInt(kKey, 1);
    oficinasom& s = MakeShop();
    Frames();
    // One digit per box in list order, 1 for shown: "0100" means that box 1 alone is visible.
    EXPECT_EQ(ShownEntries(s.caixas), "0100");
    EXPECT_TRUE(s.entrar->Click());
    EXPECT_TRUE(Shown(s.panelsom));
    EXPECT_FALSE(Shown(s.paneloficina));
    Next(s);
    Frames();
    EXPECT_EQ(ShownEntries(s.caixas), "0010");
    EXPECT_TRUE(Shown(s.comprar->gameObject()));
    EXPECT_TRUE(s.sair->Click());
    // Leaving resets the index within the click, while the boxes on the car are checked after the
    // next frame.
    EXPECT_EQ(s.indexcaixas, 1);
    EXPECT_FALSE(Shown(s.panelsom));
    EXPECT_TRUE(Shown(s.paneloficina));
    Frames();
    EXPECT_EQ(ShownEntries(s.caixas), "0100");
    EXPECT_FALSE(Shown(s.comprar->gameObject()));
}

TEST_F(SoundShop, AtTheEndsTheIndexStaysTheBoxStaysAndItsNeighbourGoes) {
    oficinasom& s = MakeShop();
    Frames();
    EXPECT_TRUE(s.entrar->Click());
    // Box 1 is switched on by hand to give the click something to hide. With the index already 0,
    // Previous turns "1100" into "1000" without a frame in between.
    s.caixas[1]->SetActive(true);
    Previous(s);
    EXPECT_EQ(s.indexcaixas, 0);
    EXPECT_EQ(ShownEntries(s.caixas), "1000");
    for (int i = 0; i < kBoxes - 1; ++i) {
        Next(s);
        Frames();
    }
    // The same at the upper end: the index is 3, box 2 is forced on, and Next turns "0011" into
    // "0001" while the index stays 3.
    s.caixas[2]->SetActive(true);
    Next(s);
    EXPECT_EQ(s.indexcaixas, 3);
    EXPECT_EQ(s.somatual, 3);
    EXPECT_EQ(ShownEntries(s.caixas), "0001");
}

TEST_F(SoundShop, AnAdFitsTheBrowsedBoxAtOnceForFree) {
    oficinasom& s = MakeShop();
    s.ads = AddAds();
    Frames();
    EXPECT_TRUE(s.entrar->Click());
    Next(s);
    Frames();
    // 10 is below the 600 of box 1, so buying fails and opens the notice, from which the ad is
    // accepted.
    DataGame::Result = 10;
    EXPECT_TRUE(s.comprar->Click());
    ASSERT_TRUE(Shown(s.DinheiroInsuficiente));
    EXPECT_TRUE(s.btnsimanuncio->Click());
    EXPECT_FALSE(Shown(s.DinheiroInsuficiente));
    // The box counts as fitted and is stored within the click on the ad button, with no frame run
    // and no money taken. Leaving afterwards therefore keeps box 1.
    EXPECT_EQ(s.somusando, 1);
    EXPECT_EQ(StoredSettings::GetInt(kKey), 1);
    EXPECT_TRUE(StoredSettings::HasKey("texturesom"));
    EXPECT_EQ(DataGame::Result, 10.0f);
    EXPECT_TRUE(s.sair->Click());
    Frames();
    EXPECT_EQ(ShownEntries(s.caixas), "0100");
}

class BoxTexture : public WorkshopFixture {
  protected:
    // The textures carry numbered names so that a test can tell which one the material received.
    // quantidadetexturas is the last index, 2, for three textures.
    mudartexturas& MakePicker() {
        auto& m = Add<mudartexturas>("box texture");
        m.materialmudar = std::make_shared<engine::Material>();
        for (int i = 0; i < 3; ++i) {
            auto t = std::make_shared<engine::Texture>();
            t->SetName("texture " + std::to_string(i));
            m.texturas.push_back(t);
        }
        m.proximo = Button("next texture");
        m.anterior = Button("previous texture");
        m.paneltextura = Object("texture panel", false);
        m.somdatextura = Object("sound system");
        m.quantidadetexturas = 2;
        m.mostrartexturaatual = Text("texture number");
        return m;
    }
};

TEST_F(BoxTexture, TheTextureShowsAtOnceAndStopsAtTheEnds) {
    mudartexturas& m = MakePicker();
    Frames();
    EXPECT_EQ(m.materialmudar->mainTexture->name(), "texture 0");
    EXPECT_TRUE(m.anterior->Click());
    EXPECT_EQ(oficinasom::indexsomtextura, 0);
    // Three clicks for two possible steps: the third is still accepted by the button but leaves
    // the index at 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m.proximo->Click());
    EXPECT_EQ(oficinasom::indexsomtextura, 2);
    Frames();
    EXPECT_EQ(m.materialmudar->mainTexture->name(), "texture 2");
    EXPECT_EQ(m.mostrartexturaatual->text, "2");
    EXPECT_FALSE(StoredSettings::HasKey("texturesom")) << "stored only with a fitted box";
}

TEST_F(BoxTexture, ThePanelFollowsTheSoundSystem) {
    mudartexturas& m = MakePicker();
    auto& checker = Add<game::verificadorsom>("checker");
    checker.paneltextura = Object("other texture panel", false);
    // Both components watch the same sound object but own separate panels, so one SetActive tests
    // the two of them independently.
    checker.som = m.somdatextura;
    Frames();
    EXPECT_TRUE(Shown(m.paneltextura));
    EXPECT_TRUE(Shown(checker.paneltextura));
    m.somdatextura->SetActive(false);
    EXPECT_TRUE(Shown(m.paneltextura)) << "until the next frame";
    Frames();
    EXPECT_FALSE(Shown(m.paneltextura));
    EXPECT_FALSE(Shown(checker.paneltextura));
    m.somdatextura->SetActive(true);
    Frames();
    EXPECT_TRUE(Shown(m.paneltextura));
    EXPECT_TRUE(Shown(checker.paneltextura));
}

}  // namespace
}  // namespace workshop_test
