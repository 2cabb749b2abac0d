// The motorcycle's workshop: the entry fee, the parts shown, the browse buttons and the save.

#include <string>

#include "game/workshop/oficinamoto.hpp"
#include "tests/game/workshop/workshop_fixture.hpp"

namespace workshop_test {
namespace {

using game::oficinamoto;

class MotorcycleWorkshop : public WorkshopFixture {
  protected:
    // Each test calls this itself, so that it can store settings before the workshop exists. The
    // max_ fields hold the last valid index, not the count: three tails give 2, two mirrors 1 and
    // four exhausts 3.
    oficinamoto& MakeWorkshop() {
        auto& w = Add<oficinamoto>("motorcycle workshop");
        w.key_rabeta = "MotoRabeta";
        w.Rabetas = Objects("tail ", 3);
        w.max_Rabetas = 2;
        w.Proximo_rabeta = Button("next tail");
        w.anterior_rabeta = Button("previous tail");
        w.key_retrovisor = "MotoRetrovisor";
        w.retrovisores = Objects("mirror ", 2);
        w.max_retrovisores = 1;
        w.Proximo_retrovisor = Button("next mirror");
        w.anterior_retrovisor = Button("previous mirror");
        w.key_descarga = "MotoDescarga";
        w.descargas = Objects("exhaust ", 4);
        w.max_descargas = 3;
        w.Proximo_descarga = Button("next exhaust");
        w.anterior_descarga = Button("previous exhaust");
        w.painel_dinheiro_insuficiente = Object("short of money", false);
        w.canvasoficina = Object("workshop screen", false);
        w.canvasativaroficina = Canvas("entry prompt");
        w.cameraoficina = Object("workshop camera", false);
        w.cameramoto = Object("riding camera");
        w.canvasmoto = Object("riding screen");
        return w;
    }
    // Declaring this overload hides the inherited ones, so the using line below brings them back
    // for plain objects and cameras.
    static bool Shown(const Ref<engine::Button>& b) { return b->gameObject().activeSelf(); }
    using StoreFixture::Shown;
};

TEST_F(MotorcycleWorkshop, EnteringCosts350AndAnEqualAmountIsEnough) {
    struct Case {
        float money;
        bool entered;
    };
    // 350 leaves exactly 0 and still enters, 1000 leaves 650, and 349.5 is refused with the
    // balance untouched.
    for (Case c : {Case{350, true}, Case{349.5f, false}, Case{1000, true}}) {
        SCOPED_TRACE(c.money);
        Restart();
        oficinamoto& w = MakeWorkshop();
        Frames();
        // Set after the first frames, so that nothing they do to the balance can affect the amount
        // being tested.
        DataGame::Result = c.money;
        Press(w, "chegar_dinheiro_entrar");
        EXPECT_EQ(DataGame::Result, c.entered ? c.money - 350 : c.money);
        EXPECT_FALSE(w.canvasativaroficina->enabled()) << "the prompt goes either way";
        EXPECT_EQ(Shown(w.painel_dinheiro_insuficiente), !c.entered);
        EXPECT_EQ(Shown(w.canvasoficina), c.entered);
        EXPECT_EQ(Shown(w.cameraoficina), c.entered);
        EXPECT_EQ(Shown(w.cameramoto), !c.entered);
        EXPECT_EQ(Shown(w.canvasmoto), !c.entered);
    }
}

TEST_F(MotorcycleWorkshop, WithNothingStoredTheFirstOfEachPartShowsAndOnlyForwardIsOffered) {
    oficinamoto& w = MakeWorkshop();
    Frames();
    // One digit stands for each entry in list order, and 1 means shown, so 100 is the first of
    // three tails.
    EXPECT_EQ(ShownEntries(w.Rabetas), "100");
    EXPECT_EQ(ShownEntries(w.retrovisores), "10");
    EXPECT_EQ(ShownEntries(w.descargas), "1000");
    for (auto* previous : {&w.anterior_rabeta, &w.anterior_retrovisor, &w.anterior_descarga})
        EXPECT_FALSE(Shown(*previous));
    for (auto* next : {&w.Proximo_rabeta, &w.Proximo_retrovisor, &w.Proximo_descarga})
        EXPECT_TRUE(Shown(*next));
}

TEST_F(MotorcycleWorkshop, BrowsingStopsAtTheLastPartAndTheSaveStoresAllThree) {
    oficinamoto& w = MakeWorkshop();
    Frames();
    EXPECT_TRUE(w.Proximo_retrovisor->Click());
    Frames();
    EXPECT_EQ(ShownEntries(w.retrovisores), "01");
    EXPECT_FALSE(Shown(w.Proximo_retrovisor));
    EXPECT_TRUE(Shown(w.anterior_retrovisor));
    // A hidden button refuses the click, which is the first barrier at the end of the list. The
    // call below goes round the button and shows that the index is also limited by
    // max_retrovisores.
    EXPECT_FALSE(w.Proximo_retrovisor->Click());
    Press(w, "proximo_retrovisor");  // bound elsewhere: still the last one
    EXPECT_EQ(w.intretrovisor, 1);

    // Two clicks with no frame between them both count, taking the exhaust from 0 to 2; the step
    // back further down makes it 1, which is what the save must store.
    EXPECT_TRUE(w.Proximo_descarga->Click());
    EXPECT_TRUE(w.Proximo_descarga->Click());
    // Needed before stepping back: the previous button is hidden while the first exhaust shows,
    // and a hidden button cannot be clicked.
    Frames();
    EXPECT_TRUE(w.anterior_descarga->Click());
    EXPECT_TRUE(w.Proximo_rabeta->Click());
    Frames();
    EXPECT_EQ(ShownEntries(w.descargas), "0100");
    EXPECT_EQ(ShownEntries(w.Rabetas), "010");
    EXPECT_FALSE(StoredSettings::HasKey("MotoRabeta")) << "stored only by the save";

    Press(w, "salvaroficina");
    EXPECT_EQ(StoredSettings::GetInt("MotoRetrovisor"), 1);
    EXPECT_EQ(StoredSettings::GetInt("MotoDescarga"), 1);
    EXPECT_EQ(StoredSettings::GetInt("MotoRabeta"), 1);
}

TEST_F(MotorcycleWorkshop, StoredChoicesShowOnTheFirstFrame) {
    // Both stored numbers are the last index of their list, so the parts must show and their next
    // buttons must already be hidden. The mirror has no stored value and falls back to 0.
    StoredSettings::SetInt("MotoRabeta", 2);
    StoredSettings::SetInt("MotoDescarga", 3);
    oficinamoto& w = MakeWorkshop();
    Frames();
    EXPECT_EQ(ShownEntries(w.Rabetas), "001");
    EXPECT_EQ(ShownEntries(w.retrovisores), "10");
    EXPECT_EQ(ShownEntries(w.descargas), "0001");
    EXPECT_FALSE(Shown(w.Proximo_rabeta));
    EXPECT_FALSE(Shown(w.Proximo_descarga));
    EXPECT_TRUE(Shown(w.anterior_descarga));
}

}  // namespace
}  // namespace workshop_test
