// The wheel shop, the fourteen-model wheel display, the rim size and the hubcaps.

#include <optional>
#include <string>

#include "game/workshop/SelecaoRodas.hpp"
#include "game/workshop/calotasoficina.hpp"
#include "game/workshop/selecionarrodas.hpp"
#include "game/workshop/tamanhoaro.hpp"
#include "tests/game/workshop/workshop_fixture.hpp"

namespace workshop_test {
namespace {

using engine::Vec3;
using game::selecionarrodas;

// Covers the wheel shop, the display of the fitted models, the rim size and the hubcaps, one
// fixture class for each. Every test sets up its component and any stored value first, runs a
// frame to start it, then presses buttons or named operations and compares what is shown, charged
// and stored. The shop and the display both work on the static DataGame::RodasIndex, the model
// being looked at, whereas rodausando is the model fitted. Wheels, rims and hubcaps are stored
// under separate keys.
constexpr int kModels = 4;
constexpr const char* kKey = "RodasCarro1";

class WheelShop : public WorkshopFixture {
  protected:
    // The four lists hold one object per model for each corner of the car, so index i must mean
    // the same model in all of them and in valoresrodas. quantidadederodas is the last index, 3,
    // not the count.
    selecionarrodas& MakeShop() {
        auto& s = Add<selecionarrodas>("wheel shop");
        s.keydasrodasdocarro = kKey;
        s.direitafrente = Objects("right front ", kModels);
        s.esquerdafrente = Objects("left front ", kModels);
        s.direitatras = Objects("right rear ", kModels);
        s.esquerdatras = Objects("left rear ", kModels);
        s.quantidadederodas = kModels - 1;
        s.valoresrodas = engine::Array<float>({0, 500, 800, 1200});
        s.mostrarvalorrodas = Text("price");
        s.modelorodas = Text("model");
        s.panelrodas = Object("wheel panel", false);
        AddShopScreen(s);
        return s;
    }
    // The model every wheel of the car shows, or -1 when they disagree.
    static int ModelShown(selecionarrodas& s) {
        // Each list becomes a string with a 1 for every shown entry, so comparing strings compares
        // all models of a corner at once.
        const std::string shown = ShownEntries(s.direitafrente);
        for (const ObjectList* wheels : {&s.esquerdafrente, &s.direitatras, &s.esquerdatras})
            if (ShownEntries(*wheels) != shown) return -1;
        // Exactly one model may be shown: "0100" gives 1, while "0000" and "0110" both give -1.
        const auto first = shown.find('1');
        return first == std::string::npos || shown.find('1', first + 1) != std::string::npos
                   ? -1
                   : static_cast<int>(first);
    }
};

// Money has to exceed the price of 800: exactly 800 is refused, 800.5 leaves 0.5 and 5000 leaves
// 4200. A refusal shows the notice and stores nothing.
TEST_F(WheelShop, AWheelCostsMoreThanItsPriceAndStaysFittedWithTheShopOpen) {
    struct Case {
        float money;
        bool bought;
    };
    for (Case c : {Case{800, false}, Case{800.5f, true}, Case{5000, true}}) {
        SCOPED_TRACE(c.money);
        Restart();
        selecionarrodas& s = MakeShop();
        Frames();
        EXPECT_TRUE(s.entrar->Click());
        EXPECT_TRUE(Click(s.BotaoProximo));
        EXPECT_TRUE(Click(s.BotaoProximo));
        Frames();
        // The money is set after browsing, just before the purchase, so the balance compared below
        // reflects the buy click alone.
        DataGame::Result = c.money;
        EXPECT_TRUE(s.comprar->Click());
        Frames();
        EXPECT_EQ(DataGame::Result, c.bought ? c.money - 800 : c.money);
        EXPECT_EQ(Shown(s.DinheiroInsuficiente), !c.bought);
        EXPECT_EQ(s.rodausando, c.bought ? 2 : 0);
        EXPECT_EQ(StoredSettings::HasKey(kKey), c.bought);
        EXPECT_EQ(StoredSettings::GetInt(kKey), c.bought ? 2 : 0);
        // A purchase does not close the shop: the wheel panel stays and the workshop's main panel
        // remains hidden until the player leaves.
        EXPECT_TRUE(Shown(s.panelrodas));
        EXPECT_FALSE(Shown(s.paneloficina));
        EXPECT_EQ(Shown(s.comprar->gameObject()), !c.bought) << "no buying the fitted model";
    }
}

TEST_F(WheelShop, BrowsingAndLeavingPutsTheFittedWheelBack) {
    // Stored before the shop's first frame, which is when the fitted model is taken from the key.
    StoredSettings::SetInt(kKey, 1);
    selecionarrodas& s = MakeShop();
    Frames();
    EXPECT_EQ(ModelShown(s), 1);

    EXPECT_TRUE(s.entrar->Click());
    EXPECT_FALSE(Shown(s.paneloficina));
    EXPECT_TRUE(Shown(s.panelrodas));
    Frames();
    EXPECT_FALSE(Shown(s.comprar->gameObject()));
    EXPECT_FALSE(s.comprar->Click()) << "the fitted model cannot be bought";
    // Two steps from the fitted model 1 reach model 3, whose price is valoresrodas[3] = 1200.
    EXPECT_TRUE(Click(s.BotaoProximo));
    EXPECT_TRUE(Click(s.BotaoProximo));
    Frames();
    EXPECT_EQ(ModelShown(s), 3);
    EXPECT_EQ(s.modelorodas->text, "3");
    EXPECT_EQ(s.mostrarvalorrodas->text, "1200");

    EXPECT_TRUE(s.sair->Click());
    // The click on leave already returns the shared index to the fitted model; the wheels
    // themselves are compared after a frame.
    EXPECT_EQ(DataGame::RodasIndex, 1);
    EXPECT_TRUE(Shown(s.paneloficina));
    EXPECT_FALSE(Shown(s.panelrodas));
    Frames();
    EXPECT_EQ(ModelShown(s), 1);
    // Browsing must not touch the stored model, so the key still holds the 1 set at the start.
    EXPECT_EQ(StoredSettings::GetInt(kKey), 1);
}

TEST_F(WheelShop, BrowsingStopsAtTheFirstAndLastModels) {
    selecionarrodas& s = MakeShop();
    Frames();
    EXPECT_TRUE(s.entrar->Click());
    // At the first model the button still accepts the click, but both the shared index and
    // rodaatual stay 0.
    EXPECT_TRUE(Click(s.BotaoAnterior));
    EXPECT_EQ(DataGame::RodasIndex, 0);
    EXPECT_EQ(s.rodaatual, 0);
    // Six clicks where three steps are possible, with no frame between them, so the limit has to
    // hold within the click itself.
    for (int i = 0; i < kModels + 2; ++i)
        EXPECT_TRUE(Click(s.BotaoProximo));
    Frames();
    EXPECT_EQ(DataGame::RodasIndex, kModels - 1);
    EXPECT_EQ(s.modelorodas->text, "3");
    EXPECT_EQ(ModelShown(s), kModels - 1);
}

TEST_F(WheelShop, AnAdFitsTheBrowsedWheelAtOnceForFree) {
    selecionarrodas& s = MakeShop();
    s.ads = AddAds();
    Frames();
    EXPECT_TRUE(s.entrar->Click());
    EXPECT_TRUE(Click(s.BotaoProximo));
    Frames();
    // 100 is less than the 500 of model 1, so the purchase is refused and the notice with the ad
    // offer opens.
    DataGame::Result = 100;
    EXPECT_TRUE(s.comprar->Click());
    ASSERT_TRUE(Shown(s.DinheiroInsuficiente));
    EXPECT_TRUE(s.btnsimanuncio->Click());
    EXPECT_FALSE(Shown(s.DinheiroInsuficiente));
    // Accepting the ad fits and stores the wheel at once and leaves the balance alone; the flag
    // checked below records that an ad was requested.
    EXPECT_EQ(s.rodausando, 1);
    EXPECT_EQ(StoredSettings::GetInt(kKey), 1);
    EXPECT_EQ(DataGame::Result, 100.0f);
    EXPECT_TRUE(game::ControlAd::visualizacaoreward) << "the ad was asked for";
    EXPECT_TRUE(s.sair->Click());
    Frames();
    EXPECT_EQ(ModelShown(s), 1);
}

class WheelDisplay : public WorkshopFixture {};

// Model i owns the four consecutive entries 4i to 4i + 3 of the 56: model 4 shows 16 to 19 and
// model 13, the last, 52 to 55.
TEST_F(WheelDisplay, ShowsTheFourWheelsOfTheModelAndStopsAtTheEnds) {
    struct Case {
        int start;
        const char* press;  // null: none
        int index;
        int firstShown, lastShown;  // entries shown, -1 for none
    };
    // The last two rows pin indexes outside 0 to 13. They are not clamped: 20 stays 20 and shows
    // the single entry 20, and -1 stays -1 and shows nothing.
    const Case cases[] = {
        {0, nullptr, 0, 0, 3},       {0, "Anterior", 0, 0, 3},   {12, "Proximo", 13, 52, 55},
        {13, "Proximo", 13, 52, 55}, {5, "Anterior", 4, 16, 19}, {20, nullptr, 20, 20, 20},
        {-1, nullptr, -1, -1, -1},
    };
    for (Case c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.start));
        Restart();
        auto& d = Add<game::SelecaoRodas>("wheels");
        d.Rodas = Objects("wheel ", 56);
        d.BotaoProximo = Button("next")->gameObject();
        d.BotaoAnterior = Button("previous")->gameObject();
        // The starting index goes into the shared static before the first frame, after Restart()
        // has set up a new run.
        DataGame::RodasIndex = c.start;
        Frames();
        if (c.press) {
            EXPECT_TRUE(
                Click(std::string(c.press) == "Proximo" ? d.BotaoProximo : d.BotaoAnterior));
        }
        Frames();
        EXPECT_EQ(DataGame::RodasIndex, c.index);
        std::string expected(56, '0');
        // The test for e >= 0 makes a firstShown of -1 skip the loop, which leaves the expected
        // string all zeros.
        for (int e = c.firstShown; e >= 0 && e <= c.lastShown; ++e)
            expected[static_cast<std::size_t>(e)] = '1';
        EXPECT_EQ(ShownEntries(d.Rodas), expected);
    }
}

class Rims : public WorkshopFixture {
  protected:
    // quantidadetamanhos is the largest size, not a number of sizes, and quantidadealmentar is the
    // amount one press adds or removes.
    game::tamanhoaro& MakeRims(float largest = 1.6f, float step = 0.25f) {
        auto& r = Add<game::tamanhoaro>("rims");
        for (auto* part : {&r.coliderfrentedireita, &r.coliderfrenteesquerda, &r.colidertrasdireita,
                           &r.colidertrasesquerda, &r.rodafrentedireita, &r.rodafrenteesquerda,
                           &r.rodatrasdireita, &r.rodatrasesquerda})
            *part = Object("wheel part");
        // Only this wheel gets a width other than 1, so a test can see that the x of the size
        // comes from it.
        r.rodafrentedireita->transform().SetLocalScale(Vec3(0.8f, 1, 1));
        r.quantidadetamanhos = largest;
        r.quantidadealmentar = step;
        r.keysalvar = "AroCarro1";
        r.Aumentar = Button("larger");
        r.dminuir = Button("smaller");
        return r;
    }
    static Vec3 ScaleOf(const Ref<SceneObject>& o) { return o->transform().localScale(); }
};

TEST_F(Rims, TheStoredSizeStartsTheRimsAndOneOrLessMeansTheOriginalSize) {
    struct Case {
        std::optional<float> stored;
        Vec3 size;
    };
    // Without a stored size above 1 the size is 1 on all axes, and the wheel's width of 0.8 is not
    // used. A stored 1.5 sets y and z, while x keeps 0.8, and colliders and wheels alike receive
    // the result.
    const Case cases[] = {{std::nullopt, Vec3(1)},
                          {1.0f, Vec3(1)},
                          {0.5f, Vec3(1)},
                          {1.5f, Vec3(0.8f, 1.5f, 1.5f)}};  // x: the wheel's own width
    for (Case c : cases) {
        SCOPED_TRACE(c.stored.value_or(-1));
        Restart();
        if (c.stored) StoredSettings::SetFloat("AroCarro1", *c.stored);
        auto& r = MakeRims();
        Frames();
        EXPECT_EQ(r.tamanho, c.size);
        EXPECT_EQ(ScaleOf(r.colidertrasesquerda), c.size);
        EXPECT_EQ(ScaleOf(r.rodatrasdireita), c.size);
        // The smaller button is hidden at size 1, since that is the lower limit.
        EXPECT_EQ(Shown(r.dminuir->gameObject()), c.size.y != 1.0f);
        EXPECT_TRUE(Shown(r.Aumentar->gameObject()));
    }
}

TEST_F(Rims, AStepThatOvershootsTheLargestSizeStaysAndTheSizeIsKeptOnlyWhenSaved) {
    auto& r = MakeRims(1.6f, 0.25f);
    Frames();
    // The limit is compared with the size before the step: 1.5 is still below 1.6, so one more
    // press is allowed and gives 1.75. The larger button disappears only then. Steps of 0.25 are
    // exact in floats, so the sizes can be compared for equality.
    for (float y : {1.25f, 1.5f, 1.75f}) {
        EXPECT_TRUE(r.Aumentar->Click());
        Frames();
        EXPECT_EQ(r.tamanho, Vec3(1, y, y));
    }
    EXPECT_FALSE(Shown(r.Aumentar->gameObject()));
    EXPECT_FALSE(r.Aumentar->Click());
    Press(r, "almentar");  // bound elsewhere: still nothing
    Frames();
    EXPECT_EQ(r.tamanho.y, 1.75f) << "above the largest size";
    for (const Ref<SceneObject>* part : {&r.coliderfrentedireita, &r.rodatrasesquerda})
        EXPECT_EQ(ScaleOf(*part), Vec3(1, 1.75f, 1.75f));

    // One step down gives 1.5, below the limit of 1.6 again, so the larger button returns.
    EXPECT_TRUE(r.dminuir->Click());
    Frames();
    EXPECT_TRUE(Shown(r.Aumentar->gameObject()));
    Press(r, "sairesalvar");
    EXPECT_EQ(StoredSettings::GetFloat("AroCarro1"), 1.5f);
    // From 1.5 two presses pass 1.25 and end at 1. The stored value stays 1.5 because sairesalvar
    // has not run since.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(r.dminuir->Click());
    Frames();
    EXPECT_EQ(r.tamanho, Vec3(1));
    EXPECT_FALSE(Shown(r.dminuir->gameObject()));
    EXPECT_EQ(StoredSettings::GetFloat("AroCarro1"), 1.5f) << "left without saving";
}

class Hubcaps : public WorkshopFixture {
  protected:
    game::calotasoficina& MakeHubcaps() {
        auto& h = Add<game::calotasoficina>("hubcaps");
        h.keydosave = "CalotasCarro1";
        // The caps are created without the false that starts other objects hidden, so finding none
        // fitted shows that the component hid them.
        for (auto* cap : {&h.calota1, &h.calota2, &h.calota3, &h.calota4, &h.calota5, &h.calota6,
                          &h.calota7, &h.calota8})
            *cap = Object("hubcap");
        return h;
    }
    // Counts the visible caps from 0 to 8, so a partly fitted set fails both the 0 and the 8
    // expected by the tests.
    static int Fitted(game::calotasoficina& h) {
        int n = 0;
        for (auto* cap : {&h.calota1, &h.calota2, &h.calota3, &h.calota4, &h.calota5, &h.calota6,
                          &h.calota7, &h.calota8})
            n += Shown(*cap) ? 1 : 0;
        return n;
    }
};

TEST_F(Hubcaps, OnlyAStoredOneFitsThem) {
    struct Case {
        std::optional<int> stored;
        int fitted;
    };
    // Fitting requires exactly 1: a missing key, 0 and also 2 leave the hubcaps off.
    for (Case c : {Case{std::nullopt, 0}, Case{0, 0}, Case{1, 8}, Case{2, 0}}) {
        SCOPED_TRACE(c.stored.value_or(-1));
        Restart();
        if (c.stored) StoredSettings::SetInt("CalotasCarro1", *c.stored);
        auto& h = MakeHubcaps();
        Frames();
        EXPECT_EQ(Fitted(h), c.fitted);
    }
}

TEST_F(Hubcaps, FittingAndRemovingIsFreeAndStored) {
    auto& h = MakeHubcaps();
    // With no money at all, fitting would fail if it had a price; the balance is checked again at
    // the end.
    DataGame::Result = 0;
    Frames();
    Press(h, "colocarcalotas");
    Frames();
    EXPECT_EQ(Fitted(h), 8);
    // Each operation writes its own result straight away, 1 for fitted and 0 for removed, with no
    // separate save as the rims have.
    EXPECT_EQ(StoredSettings::GetInt("CalotasCarro1"), 1);
    Press(h, "tirarcalotas");
    Frames();
    EXPECT_EQ(Fitted(h), 0);
    EXPECT_EQ(StoredSettings::GetInt("CalotasCarro1"), 0);
    EXPECT_EQ(DataGame::Result, 0.0f);
}

}  // namespace
}  // namespace workshop_test
