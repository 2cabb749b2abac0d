// The dealership (paging, purchases, stored ownership, the prize vehicle, the pick) and the
// in-world vehicle chooser.

#include <string>

#include "engine/core/log.hpp"
#include "engine/text/culture.hpp"
#include "tests/game/stores/store_fixture.hpp"

namespace store_test {
namespace {

using game::SelectionCar;

// Plays the dealership and the in-world chooser through their buttons and compares what is shown,
// owned and stored. MakeDealer builds a dealer with one model, panel and set of buttons per
// vehicle; tests press operations by name and run a frame where the display or the settings must
// catch up. Balance, ownership and the page shown are DataGame statics, so tests that loop over
// separate cases call Restart before building again. Operation names and CarroN keys count
// vehicles from one, while pages and lists count from zero.
constexpr int kVehicles = SelectionCar::kVehicles;

// Takes the number counted from one: vehicle 5 costs 5000 and its price sits at index 4 of
// ValorCarros. No two prices are equal, so charging for the wrong vehicle shows in the balance.
float PriceOf(int vehicle) {
    return 1000.0f * static_cast<float>(vehicle);
}

class Dealership : public StoreFixture {
  protected:
    // A smaller prices value leaves the last vehicles without a price. QuantidadeVeiculos is given
    // the last index, 24, and not the count. The lists made with false start hidden, so seeing one
    // of their entries means that the dealer switched it on.
    SelectionCar& MakeDealer(int prices = kVehicles) {
        SelectionCar& d = Add<SelectionCar>("dealer");
        d.BotaoProximo = Object("next");
        d.BotaoAnterior = Object("previous");
        d.Veiculos = Objects("model", kVehicles);
        d.painelbotoes = Objects("panel", kVehicles);
        d.BotoesComprar = Objects("buy", kVehicles);
        d.DinheiroInsuficiente = Objects("short of money", kVehicles, false);
        d.DesejaComrpar = Objects("confirm", kVehicles, false);
        d.BotaoComeçar = Objects("start", kVehicles, false);
        for (int n = 1; n <= prices; ++n)
            d.ValorCarros.push_back(PriceOf(n));
        d.QuantidadeVeiculos = kVehicles - 1;
        d.ValorVeiculos = Text("price");
        d.panelganharcarro = Object("prize");
        return d;
    }
    // Pages to the vehicle the way a player does, a frame after each press.
    void PageTo(SelectionCar& d, int index) {
        // The index must lie between 0 and kVehicles - 1, because each loop ends only when paging
        // reaches it.
        while (DataGame::SelectionIndexCar < index) {
            Press(d, "Proximo");
            Frames();
        }
        while (DataGame::SelectionIndexCar > index) {
            Press(d, "Anterior");
            Frames();
        }
    }
};

TEST_F(Dealership, EachPurchaseOperationBuysItsOwnVehicleAndAnEqualAmountIsEnough) {
    SelectionCar& d = MakeDealer();
    for (int n = 1; n <= kVehicles; ++n) {
        SCOPED_TRACE("ComprarVeiculo" + std::to_string(n));
        // Exactly the price, so a comparison that asked for more than the price would refuse the
        // purchase.
        DataGame::Result = PriceOf(n);
        Press(d, "ComprarVeiculo" + std::to_string(n));
        EXPECT_EQ(DataGame::Result, 0.0f);
        // Purchases add up because the dealer is kept: after the third, vehicles 1 to 3 read 1.0
        // and the rest 0.0.
        for (int other = 1; other <= kVehicles; ++other)
            EXPECT_EQ(DataGame::CarroFloat(other), other <= n ? 1.0f : 0.0f) << other;
    }
}

TEST_F(Dealership, APurchaseShowsTheStartButtonOrOnlyThatVehiclesShortOfMoneyPanel) {
    struct Case {
        float money;
        bool bought;
    };
    const float price = PriceOf(5);
    // The price is 5000: 5000 leaves 0, 5000.5 leaves 0.5, and 4999 is refused and stays
    // untouched.
    for (Case c : {Case{price, true}, Case{price + 0.5f, true}, Case{price - 1.0f, false}}) {
        SCOPED_TRACE(c.money);
        Restart();
        SelectionCar& d = MakeDealer();
        Frames();
        PageTo(d, 4);
        DataGame::Result = c.money;
        Press(d, "ComprarVeiculo5");
        // Ownership and money change with the press; the buttons and the stored key are checked
        // after a frame.
        Frames();
        EXPECT_EQ(DataGame::Result, c.bought ? c.money - price : c.money);
        EXPECT_EQ(DataGame::Carro5, c.bought);
        EXPECT_EQ(Shown(d.BotaoComeçar[4]), c.bought);
        EXPECT_EQ(Shown(d.BotoesComprar[4]), !c.bought);
        // An index of -1 stands for no entry shown.
        EXPECT_EQ(ShownEntries(d.DinheiroInsuficiente), OnlyEntry(kVehicles, c.bought ? -1 : 4));
        EXPECT_EQ(StoredSettings::GetFloat("Carro5"), c.bought ? 1.0f : 0.0f);
    }
}

TEST_F(Dealership, PagingShowsOneVehicleWithItsPriceAndHidesTheButtonsAtTheEnds) {
    engine::ScopedCulture culture("en-US");
    SelectionCar& d = MakeDealer();
    // The fraction and the seven digits would reveal rounding or grouping, and a float holds this
    // number exactly.
    d.ValorCarros[kVehicles - 1] = 1234567.5f;
    Frames();
    EXPECT_FALSE(Shown(d.BotaoAnterior));
    EXPECT_TRUE(Shown(d.BotaoProximo));
    EXPECT_EQ(ShownEntries(d.Veiculos), OnlyEntry(kVehicles, 0));
    EXPECT_EQ(ShownEntries(d.painelbotoes), OnlyEntry(kVehicles, 0));

    PageTo(d, 1);
    EXPECT_TRUE(Shown(d.BotaoAnterior));
    EXPECT_EQ(ShownEntries(d.Veiculos), OnlyEntry(kVehicles, 1));
    EXPECT_EQ(ShownEntries(d.BotoesComprar), OnlyEntry(kVehicles, 1));
    EXPECT_EQ(d.ValorVeiculos->text, "2000");

    PageTo(d, kVehicles - 1);
    EXPECT_FALSE(Shown(d.BotaoProximo));
    EXPECT_TRUE(Shown(d.BotaoAnterior));
    EXPECT_EQ(ShownEntries(d.painelbotoes), OnlyEntry(kVehicles, kVehicles - 1));
    EXPECT_EQ(d.ValorVeiculos->text, "1234567.5") << "no currency sign, no grouping";

    // Stepping back from the last page must bring the next button back. Index 23 is vehicle 24,
    // hence 24000.
    PageTo(d, kVehicles - 2);
    EXPECT_TRUE(Shown(d.BotaoProximo));
    EXPECT_EQ(d.ValorVeiculos->text, "24000");
}

TEST_F(Dealership, StoredOwnershipShowsStartButtonsOnTheFirstFrameAndOnlyOnePointZeroCounts) {
    // Both values are stored before the data store's first frame, which is when they are loaded.
    StoredSettings::SetFloat("Carro5", 1.0f);
    StoredSettings::SetFloat("Carro3", 0.5f);
    AddDataStore();
    SelectionCar& d = MakeDealer();
    Frames();
    // The ones stand for vehicles 1 and 5. Nothing was stored for vehicle 1, which the dealer
    // treats as owned from the start.
    EXPECT_EQ(ShownEntries(d.BotaoComeçar), "1000100000000000000000000");
    EXPECT_TRUE(DataGame::Carro5);
    EXPECT_FALSE(DataGame::Carro3);

    PageTo(d, 2);
    EXPECT_TRUE(Shown(d.BotoesComprar[2])) << "0.5 is not owned";
    EXPECT_EQ(d.ValorVeiculos->text, "3000");
    PageTo(d, 4);
    EXPECT_FALSE(Shown(d.BotoesComprar[4]));
    EXPECT_TRUE(Shown(d.BotaoComeçar[4]));
}

TEST_F(Dealership, FreshSettingsStoreVehicleOneAsOwnedAndTheOthersAsNot) {
    AddDataStore();
    MakeDealer();
    Frames(2);
    EXPECT_EQ(StoredSettings::GetFloat("Carro1"), 1.0f);
    for (int n = 2; n <= kVehicles; ++n) {
        const std::string key = "Carro" + std::to_string(n);
        // A zero alone could also come from an absent key, so the presence of the key is checked
        // as well.
        EXPECT_TRUE(StoredSettings::HasKey(key)) << key;
        EXPECT_EQ(StoredSettings::GetFloat(key), 0.0f) << key;
    }
}

TEST_F(Dealership, ThePrizeVehicleIsFreeAndItsPanelGoesOnTheNextFrame) {
    SelectionCar& d = MakeDealer();
    Frames();
    DataGame::Result = 50;
    Press(d, "ganharVeiculo7");
    EXPECT_EQ(DataGame::Carro7Float, 1.0f);
    EXPECT_EQ(DataGame::Result, 50.0f);
    // The press itself leaves the panel up; the next frame takes it down.
    EXPECT_TRUE(Shown(d.panelganharcarro));
    Frames();
    EXPECT_FALSE(Shown(d.panelganharcarro));
    EXPECT_TRUE(Shown(d.BotaoComeçar[6]));
    // Switched on by hand to show that the dealer hides it again after the prize was taken, not
    // just once.
    d.panelganharcarro->SetActive(true);
    Frames();
    EXPECT_FALSE(Shown(d.panelganharcarro)) << "hidden for good";
}

TEST_F(Dealership, PickingAVehicleRecordsItWithANewBannerAndAnInterstitial) {
    game::ControlAd& ads = AddAds(false);
    SelectionCar& d = MakeDealer();
    d.ads = ads;
    Frames(10);  // the ads load
    PageTo(d, 3);
    // Paging alone must not pick anything.
    ASSERT_EQ(SelectionCar::carroatual, -1);
    // Banners may exist already from loading the ads, so the check compares against this count.
    const int banners = sdk->bannersCreated();
    Press(d, "selecionarcarros");
    EXPECT_EQ(SelectionCar::carroatual, 3);
    EXPECT_EQ(sdk->bannersCreated(), banners + 1);
    // An ASSERT, because the next line reads through this pointer.
    ASSERT_TRUE(sdk->fullScreen());
    EXPECT_EQ(sdk->fullScreen()->format, engine::ads::AdFormat::Interstitial);
}

TEST_F(Dealership, WithoutAnAdManagerThePickIsStillRecorded) {
    SelectionCar& d = MakeDealer();
    // The ad component is there but nothing stands behind it. The pick must go through and leave
    // the log empty.
    d.ads = Add<game::ControlAd>("control ad");
    Frames();
    PageTo(d, 2);
    engine::LogCapture log;
    Press(d, "selecionarcarros");
    EXPECT_EQ(SelectionCar::carroatual, 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Dealership, AVehicleWithoutAPriceIsNotGivenAway) {
    SelectionCar& d = MakeDealer(kVehicles - 1);
    Frames();
    // Far more than any price here, so a refusal cannot be due to lack of money. Index 24 has no
    // price, and the purchase must end with no charge, no ownership and no short-of-money panel,
    // just one log line naming the list.
    DataGame::Result = 1e6f;
    engine::LogCapture log;
    Press(d, "ComprarVeiculo25");
    EXPECT_EQ(DataGame::Carro25Float, 0.0f);
    EXPECT_EQ(DataGame::Result, 1e6f);
    EXPECT_FALSE(Shown(d.DinheiroInsuficiente[24]));
    EXPECT_EQ(log.CountContaining("SelectionCar.ValorCarros"), 1);
}

class Chooser : public StoreFixture {};

TEST_F(Chooser, EachCarsButtonShowsThatCarAloneAndRecordsIt) {
    struct Case {
        int car;
        bool wiredButton;  // the first three buttons are wired by the chooser itself
    };
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
        SCOPED_TRACE(c.car);
        // indentificador is static, so without a restart the previous case's car would still be
        // recorded when the 0 below is checked.
        Restart();
        auto& chooser = Add<game::escolhercarro>("chooser");
        for (int i = 0; i < 3; ++i)
            chooser.Carros.push_back(Button("car button " + std::to_string(i)));
        chooser.GameCarros = Objects("car", 5);
        Frames();
        EXPECT_EQ(game::escolhercarro::indentificador, 0);
        // The chooser hides nothing until a car is chosen.
        EXPECT_EQ(ShownEntries(chooser.GameCarros), "11111") << "as the scene placed them";
        // The second press shows that choosing the same car again keeps it out and does not toggle
        // it.
        for (int press = 0; press < 2; ++press) {
            if (c.wiredButton)
                EXPECT_TRUE(chooser.Carros[c.car]->Click());
            else
                Press(chooser, "carro" + std::to_string(c.car) + "on");
            EXPECT_EQ(game::escolhercarro::indentificador, c.car);
            EXPECT_EQ(ShownEntries(chooser.GameCarros), OnlyEntry(5, c.car));
        }
    }
}

}  // namespace
}  // namespace store_test
