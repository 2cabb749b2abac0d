// The delivery jobs: destinations and cargos drawn from the shared generator, what each start
// and completion shows, hides and pays, and the trailer put behind the chosen vehicle.

#include <functional>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/button.hpp"
#include "game/jobs/trabalharcarro.hpp"
#include "game/jobs/trabalho.hpp"
#include "game/jobs/trabalhocaminhao.hpp"
#include "game/jobs/trabalhodoovo.hpp"
#include "game/state/DataGame.hpp"
#include "game/stores/escolhercarro.hpp"
#include "tests/game/jobs/jobs_fixture.hpp"

namespace jobs_test {
namespace {

using engine::Ref;
using game::DataGame;

// Runs the delivery jobs and the trailer button through their public operations, then reads back
// active flags, positions and the shared balance DataGame::Result. In the Delivery fixture the
// car, truck and egg jobs share one list of 38 places, but each has its own trigger and GPS
// object. A start leaves its drawn index in posicaopraentregar, and PlacePosition of that index
// tells the tests where both objects must stand; a completion pays and switches them off. The
// Trailer fixture instead selects a vehicle through the static escolhercarro::indentificador
// before clicking a destination button.
constexpr int kPlaces = 38;

// One start operation of a delivery job and the fields it reports through.
struct StartCase {
    const char* name;
    std::function<void()> start;
    // Points at the job's own field, because the value changes with each start and a copy made
    // with the table would go stale.
    const int* destino;
    const Ref<SceneObject>* trigger;
    const Ref<SceneObject>* gps;
};

// The three delivery jobs on one object, each wired to its own trigger and GPS target.
class Delivery : public JobsTest {
  protected:
    void SetUp() override {
        JobsTest::SetUp();
        places = MakePlaces("entrega", kPlaces);
        SceneObject& jobs = Make("jobs");

        carro = &jobs.AddComponent<game::trabalharcarro>();
        carro->posicoesentregar = places;
        // Created switched off, so finding it active later proves that a start switched it on.
        carro->CUBOENTREGA = &Make("carro trigger", false);
        carro->cargas = MakeObjects("carga", 3);
        carro->irgps = &Make("carro gps", false);
        carro->carretinha = &Make("carretinha", false);
        carro->preco = 300;

        caminhao = &jobs.AddComponent<game::trabalhocaminhao>();
        caminhao->posicoesentregar = places;
        caminhao->CUBOENTREGA = &Make("caminhao trigger", false);
        // Created active, unlike the trigger, so the checks that a start hides it cannot pass by
        // default.
        caminhao->soms = &Make("caminhao soms");
        caminhao->irgps = &Make("caminhao gps", false);
        caminhao->cargabau = &Make("cargabau", false);
        caminhao->cargagas = &Make("cargagas", false);
        caminhao->cargablocos = &Make("cargablocos", false);
        // One body is visible from the beginning, so the wood and iron variants have to hide a
        // body as well as show their own.
        caminhao->chassisbau = &Make("chassisbau");
        caminhao->chassismadeira = &Make("chassismadeira", false);
        caminhao->chassisferro = &Make("chassisferro", false);

        ovo = &jobs.AddComponent<game::trabalhodoovo>();
        ovo->posicoesentregar = places;
        ovo->CUBOENTREGA = &Make("ovo trigger", false);
        ovo->soms = &Make("ovo soms");
        ovo->irgps = &Make("ovo gps", false);
        ovo->caixasdeovo = &Make("caixasdeovo", false);
        // The egg and car prices are set by this fixture. No price is set for the truck, so the
        // 2500 expected below has to come from the job itself.
        ovo->precoentrega = 120;
        ovo->botoes = &Make("botoes", false);
        Steps(1);
    }

    std::vector<StartCase> Starts();

    game::ObjectList places;
    game::trabalharcarro* carro = nullptr;
    game::trabalhocaminhao* caminhao = nullptr;
    game::trabalhodoovo* ovo = nullptr;
};

// The rows hold pointers into the fixture's jobs, so the table is valid only as long as the
// fixture. The three truck rows share one set of fields. continuartrabalho counts as a start
// because it also draws a destination and places the trigger and GPS.
std::vector<StartCase> Delivery::Starts() {
    auto& c = *carro;
    auto& t = *caminhao;
    auto& o = *ovo;
    return {
        {"trabalharcarro.trabalhar", [this] { carro->trabalhar(); }, &c.posicaopraentregar,
         &c.CUBOENTREGA, &c.irgps},
        {"trabalharbau", [this] { caminhao->trabalharbau(); }, &t.posicaopraentregar,
         &t.CUBOENTREGA, &t.irgps},
        {"trabalharCARROCERIA", [this] { caminhao->trabalharCARROCERIA(); }, &t.posicaopraentregar,
         &t.CUBOENTREGA, &t.irgps},
        {"trabalharcacamba", [this] { caminhao->trabalharcacamba(); }, &t.posicaopraentregar,
         &t.CUBOENTREGA, &t.irgps},
        {"trabalhodoovo.trabalhar", [this] { ovo->trabalhar(); }, &o.posicaopraentregar,
         &o.CUBOENTREGA, &o.irgps},
        {"continuartrabalho", [this] { ovo->continuartrabalho(); }, &o.posicaopraentregar,
         &o.CUBOENTREGA, &o.irgps},
    };
}

TEST_F(Delivery, EveryStartDrawsEachOfTheThirtyEightDestinationsAndPutsTriggerAndGpsOnIt) {
    for (const StartCase& c : Starts()) {
        SCOPED_TRACE(c.name);
        // An arbitrary turn, compared again after the loop: a start may move the trigger but must
        // leave its rotation alone.
        const Quat triggerTurn = engine::math::AngleAxis(33, engine::math::kUp);
        (*c.trigger)->transform().SetRotation(triggerTurn);
        std::vector<int> seen(kPlaces + 1, 0);
        for (int n = 0; n < 3000; ++n) {
            c.start();
            const int d = *c.destino;
            // The range checks are assertions because d indexes seen just below; a bad draw ends
            // the test before it can write outside the vector.
            ASSERT_GE(d, 0);
            ASSERT_LT(d, kPlaces);
            ++seen[d];
            ASSERT_TRUE(Near(Position(*c.trigger), PlacePosition(d)));
            ASSERT_TRUE(Near(Position(*c.gps), PlacePosition(d)));
            EXPECT_TRUE(Active(*c.trigger) && Active(*c.gps));
        }
        // With 3000 draws over 38 places, an even draw hits each about 79 times, so a zero points
        // to a wrong range rather than bad luck.
        for (int d = 0; d < kPlaces; ++d)
            EXPECT_GT(seen[d], 0) << "destination " << d;
        EXPECT_TRUE(Near((*c.trigger)->transform().rotation(), triggerTurn));
    }
}

TEST_F(Delivery, CarJobDrawsTheDestinationThenTheCargoFromTheSharedGenerator) {
    // The expected pairs come from making the same draws directly, then seeding again with the
    // same value and letting the job draw. Swapping the two draws, or adding a third, would shift
    // the sequence and break the match.
    engine::Random::Seed(77);
    std::vector<std::pair<int, int>> expected;
    for (int n = 0; n < 200; ++n) {
        const int destino = engine::Random::Range(0, kPlaces);
        expected.emplace_back(destino, engine::Random::Range(0, 3));
    }
    engine::Random::Seed(77);
    // One slot more than there are cargos, so that an index equal to the upper bound of the draw
    // would have its own count.
    std::vector<int> cargos(4, 0);
    for (auto [destino, carga] : expected) {
        carro->trabalhar();
        ASSERT_EQ(carro->posicaopraentregar, destino);
        ASSERT_EQ(carro->cargasindex, carga);
        EXPECT_TRUE(Active(carro->cargas[carga]));
        ++cargos[carga];
    }
    // The product is positive only if all three cargos came up. The counts add up to 200, so it
    // stays below 300000 and cannot overflow.
    EXPECT_GT(cargos[0] * cargos[1] * cargos[2], 0);
    EXPECT_EQ(cargos[3], 0);
}

TEST_F(Delivery, TheGpsTargetIsSwitchedOnAlreadyStandingOnTheDestination) {
    // The probe notes where the object stands at the moment it is enabled. Switching on first and
    // moving afterwards would end in the same state, so checking the final position could not tell
    // the two orders apart.
    ActivationProbe& gps = ActivationProbe::On(carro->irgps);
    carro->trabalhar();
    EXPECT_EQ(gps.enables, 1);
    EXPECT_TRUE(Near(gps.enabledAt, PlacePosition(carro->posicaopraentregar)));
}

TEST_F(Delivery, CompletionsPayExactlyTheirPriceAndSwitchTheTriggerAndGpsOff) {
    struct Case {
        const char* name;
        std::function<void()> start, complete;
        float money, pay;
        const Ref<SceneObject>* trigger;
        const Ref<SceneObject>* gps;
    };
    auto& c = *carro;
    auto& t = *caminhao;
    auto& o = *ovo;
    // The car runs with a zero, a negative and a large balance to show that the pay is added to
    // what is there: -50 becomes 250, and 98765.5 becomes 99065.5.
    const Case cases[] = {
        {"car, broke", [&] { c.trabalhar(); }, [&] { c.completarentrega(); }, 0, 300,
         &c.CUBOENTREGA, &c.irgps},
        {"car, in debt", [&] { c.trabalhar(); }, [&] { c.completarentrega(); }, -50, 300,
         &c.CUBOENTREGA, &c.irgps},
        {"car, rich", [&] { c.trabalhar(); }, [&] { c.completarentrega(); }, 98765.5f, 300,
         &c.CUBOENTREGA, &c.irgps},
        {"truck, box", [&] { t.trabalharbau(); }, [&] { t.completarentrega(); }, 10, 2500,
         &t.CUBOENTREGA, &t.irgps},
        {"truck, wood", [&] { t.trabalharCARROCERIA(); }, [&] { t.completarentrega(); }, 10, 2500,
         &t.CUBOENTREGA, &t.irgps},
        {"truck, iron", [&] { t.trabalharcacamba(); }, [&] { t.completarentrega(); }, 10, 2500,
         &t.CUBOENTREGA, &t.irgps},
        {"eggs, stop", [&] { o.trabalhar(); }, [&] { o.completarentregaeparar(); }, 7, 120,
         &o.CUBOENTREGA, &o.irgps},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.start();
        // Set between start and completion, so the difference measured below is the completion's
        // alone.
        DataGame::Result = k.money;
        k.complete();
        EXPECT_EQ(DataGame::Result, k.money + k.pay);
        EXPECT_FALSE(Active(*k.trigger));
        EXPECT_FALSE(Active(*k.gps));
    }
}

TEST_F(Delivery, CarDeliveryShowsTrailerAndOneCargoAndHidesThemAllAtTheEnd) {
    carro->cargas[0]->SetActive(true);  // left over from a scene edit: hidden at the end too
    carro->trabalhar();
    EXPECT_TRUE(Active(carro->carretinha));
    EXPECT_TRUE(Active(carro->cargas[carro->cargasindex]));
    carro->completarentrega();
    EXPECT_FALSE(Active(carro->carretinha));
    // If the draw chose cargo 1 or 2, cargo 0 was showing beside it, so hiding just the cargo at
    // cargasindex would fail here.
    for (auto& carga : carro->cargas)
        EXPECT_FALSE(Active(carga));
}

TEST_F(Delivery, EachTruckVariantShowsOnlyItsBodyAndLoadAndTheBodyStaysAfterDelivery) {
    struct Case {
        const char* name;
        // A member pointer lets all the variants run on the same job object, which the switching
        // over depends on.
        void (game::trabalhocaminhao::*start)();
        const Ref<SceneObject>* body;
        const Ref<SceneObject>* load;
    };
    auto& t = *caminhao;
    const Case cases[] = {
        {"trabalharbau", &game::trabalhocaminhao::trabalharbau, &t.chassisbau, &t.cargabau},
        {"trabalharCARROCERIA", &game::trabalhocaminhao::trabalharCARROCERIA, &t.chassismadeira,
         &t.cargablocos},
        {"trabalharcacamba", &game::trabalhocaminhao::trabalharcacamba, &t.chassisferro,
         &t.cargagas},
    };
    const Ref<SceneObject>* bodies[] = {&t.chassisbau, &t.chassismadeira, &t.chassisferro};
    const Ref<SceneObject>* loads[] = {&t.cargabau, &t.cargagas, &t.cargablocos};
    // Each variant is started while the one before is still running: it switches over.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        (t.*k.start)();
        EXPECT_FALSE(Active(t.soms));
        // Compares the addresses of the job's Ref fields, not the objects behind them; exactly one
        // entry of the list matches k.body.
        for (auto* body : bodies)
            EXPECT_EQ(Active(*body), body == k.body) << (*body)->name();
        for (auto* load : loads)
            EXPECT_EQ(Active(*load), load == k.load) << (*load)->name();
    }
    t.completarentrega();
    EXPECT_TRUE(Active(t.soms));
    for (auto* load : loads)
        EXPECT_FALSE(Active(*load));
    // The last variant started was trabalharcacamba, so its body is the one that must still be
    // showing.
    EXPECT_TRUE(Active(t.chassisferro));
}

TEST_F(Delivery, EggJobWithThreeGoOnsAndAStopPaysFourTimes) {
    DataGame::Result = 1000;
    ovo->trabalhar();
    EXPECT_EQ(DataGame::Result, 1000) << "taking the job pays nothing";
    EXPECT_TRUE(Active(ovo->caixasdeovo) && Active(ovo->botoes));
    EXPECT_FALSE(Active(ovo->soms));
    // A go-on pays for the delivery just made and sets up the next, so the balance reads 1120,
    // 1240 and 1360 while the job stays active. The stop then pays the fourth time, giving 1480.
    for (int n = 1; n <= 3; ++n) {
        ovo->continuartrabalho();
        EXPECT_EQ(DataGame::Result, 1000 + 120 * n);
        EXPECT_TRUE(Active(ovo->CUBOENTREGA) && Active(ovo->irgps) && Active(ovo->caixasdeovo));
        EXPECT_TRUE(Near(Position(ovo->CUBOENTREGA), PlacePosition(ovo->posicaopraentregar)));
    }
    ovo->completarentregaeparar();
    EXPECT_EQ(DataGame::Result, 1000 + 4 * 120);
    EXPECT_FALSE(Active(ovo->caixasdeovo) || Active(ovo->botoes));
    EXPECT_TRUE(Active(ovo->soms));
}

TEST_F(Delivery, ADestinationTheSceneLacksMovesNothingAndIsReportedOnce) {
    // Two places remain, while the job is still expected to draw indices from 2 upwards, which
    // have no entry in the list.
    carro->posicoesentregar = MakePlaces("short", 2);
    Vec3 expected(1, 2, 3);
    carro->CUBOENTREGA->transform().SetPosition(expected);
    carro->irgps->transform().SetPosition(expected);
    // Capturing begins after the setup, so the count covers just the starts in the loop.
    engine::LogCapture log;
    for (int n = 0; n < 50; ++n) {
        carro->trabalhar();
        // The expected position changes only for index 0 or 1. After any other draw the trigger
        // and GPS must still stand where the last valid draw, or the setup, put them.
        if (carro->posicaopraentregar < 2) expected = PlacePosition(carro->posicaopraentregar);
        ASSERT_TRUE(Near(Position(carro->CUBOENTREGA), expected));
        ASSERT_TRUE(Near(Position(carro->irgps), expected));
    }
    // One message has to cover all 50 starts and both objects that could not be moved.
    EXPECT_EQ(log.CountContaining("posicoesentregar"), 1);
}

// The trailer put behind the chosen vehicle by the first destination button.
class Trailer : public JobsTest {
  protected:
    void SetUp() override {
        JobsTest::SetUp();
        modelo = &world.CreateTemplate("carrocinha");
        // This local pose is what vehicle 0's trailer is checked against; vehicles 1 and 2 have
        // poses in the job's arrays.
        modelo->transform().SetLocalPosition(Vec3(0, 0.4f, -3.2f));
        modelo->transform().SetLocalRotation(engine::math::AngleAxis(4, engine::math::kRight));
        SceneObject& o = Make("trabalho");
        job = &o.AddComponent<game::trabalho>();
        job->carrocinha = modelo;
        for (int i = 0; i < 5; ++i) {
            SceneObject& v = Make("vehicle");
            // Vehicles stand far from their array poses: vehicle 1 is at (100, 0, 50) while its
            // entry is (-20, 1, 7). A pose applied relative to the vehicle would therefore land
            // visibly elsewhere.
            v.transform().SetPositionAndRotation(Vec3(100.0f * i, 0, 50), PlaceRotation(i));
            vehicles.push_back(&v);
            job->players.push_back(&v.transform());
            job->posiçoesparacarrocinha.push_back(Vec3(-20.0f * i, 1, 7));
            // The angle differs by one degree per vehicle, 91 for vehicle 1, so reading the wrong
            // entry can show up in the rotation too.
            job->rotacao.push_back(engine::math::AngleAxis(90.0f + i, engine::math::kUp));
        }
        button = &Make("destino 0").AddComponent<engine::Button>();
        job->destinos.push_back(button);
        job->destinos.push_back(&Make("destino 1").AddComponent<engine::Button>());
        Steps(1);  // the first frame wires the button
    }

    // Sums the children of all the vehicles, so a trailer attached to the wrong one is counted as
    // well. It works because the fixture gives the vehicles no other children.
    int Trailers() const {
        int n = 0;
        for (SceneObject* v : vehicles)
            n += v->childCount();
        return n;
    }

    SceneObject* modelo = nullptr;
    game::trabalho* job = nullptr;
    std::vector<SceneObject*> vehicles;
    engine::Button* button = nullptr;
};

TEST_F(Trailer, VehicleOneGetsItAtItsArrayPoseWhereverItStandsAndPullsItAlong) {
    game::escolhercarro::indentificador = 1;
    ASSERT_TRUE(button->Click());
    ASSERT_EQ(vehicles[1]->childCount(), 1);
    SceneObject& copia = *vehicles[1]->child(0);
    // Checks the world position: the array entry is used as it stands, although the copy is a
    // child of the vehicle.
    EXPECT_TRUE(Near(copia.transform().position(), Vec3(-20, 1, 7)));
    EXPECT_TRUE(Near(copia.transform().rotation(), job->rotacao[1]));

    vehicles[1]->transform().SetPosition(vehicles[1]->transform().position() + Vec3(5, 0, -2));
    Steps(1);
    // The vehicle moved by (5, 0, -2) without turning, so the child shifts by the same amount: -20
    // + 5 = -15 and 7 - 2 = 5.
    EXPECT_TRUE(Near(copia.transform().position(), Vec3(-15, 1, 5)));
}

TEST_F(Trailer, VehicleZeroGetsItAtTheTemplatePoseTakenAsLocal) {
    // No vehicle is selected first, so this test relies on indentificador being 0 when it begins.
    button->Click();
    ASSERT_EQ(vehicles[0]->childCount(), 1);
    const engine::Transform& copia = vehicles[0]->child(0)->transform();
    EXPECT_TRUE(Near(copia.localPosition(), Vec3(0, 0.4f, -3.2f)));
    EXPECT_TRUE(Near(copia.localRotation(), modelo->transform().localRotation()));
}

TEST_F(Trailer, EveryClickAddsOneMoreAndOnlyTheFirstButtonPlacesIt) {
    game::escolhercarro::indentificador = 2;
    button->Click();
    button->Click();
    job->destinos[1]->Click();
    EXPECT_EQ(vehicles[2]->childCount(), 2);
    // The total equals vehicle 2's own count, so neither the repeated click nor the second button
    // put a trailer on another vehicle.
    EXPECT_EQ(Trailers(), 2);
}

TEST_F(Trailer, VehiclesThreeAndFourGetNone) {
    for (int veiculo : {3, 4}) {
        game::escolhercarro::indentificador = veiculo;
        // Counting the world's objects also catches a copy that was created but given no parent,
        // which Trailers would miss.
        const int objects = world.objectCount();
        button->Click();
        EXPECT_EQ(world.objectCount(), objects) << "vehicle " << veiculo;
        EXPECT_EQ(Trailers(), 0);
    }
}

}  // namespace
}  // namespace jobs_test
