// The tow job (places and car drawn ahead, pick-up, loading, the towing panel, delivery) and
// the tow service for the player's car and motorcycle.

#include <array>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/jobs/TRABALHOGUINCHO.hpp"
#include "game/jobs/guincho.hpp"
#include "game/jobs/guinchomoto.hpp"
#include "game/state/DataGame.hpp"
#include "tests/game/jobs/jobs_fixture.hpp"

namespace jobs_test {
namespace {

using game::DataGame;
using game::TRABALHOGUINCHO;

// Walks the tow job through its cycle by calling its operations directly, then tries the two tow
// services. A TowJob test starts from a job wired to three drop-off places, nine pick-up places
// and three cars, and runs one frame so that the first job is drawn. From there trabalharguincho
// sets out the pick-up, guinchar swaps the waiting car for the loaded one, and completarentrega
// pays and draws the next job. The last three tests use the plain JobsTest fixture. Money lives in
// the static DataGame::Result, so a test that checks it sets it just before the call.
class TowJob : public JobsTest {
  protected:
    // The list sizes matter: 3, 9 and 3 are the upper bounds the draw test passes to
    // Random::Range. carrosguinchar and cargascarros must stay the same length, because
    // indexcarros picks from both.
    void SetUp() override {
        JobsTest::SetUp();
        SceneObject& o = Make("guincho job");
        job = &o.AddComponent<TRABALHOGUINCHO>();
        job->posicoesentregar = MakePlaces("entrega", 3);
        job->posicaobuscar = MakePlaces("busca", 9);
        job->CUBOENTREGA = &Make("CUBOENTREGA", false);
        job->cubobuscar = &Make("cubobuscar", false);
        job->soms = &Make("soms");
        job->irgps = &Make("irgps", false);
        job->carrosguinchar = MakeObjects("parado", 3);
        job->cargascarros = MakeObjects("carregado", 3);
        job->canvasguinchando = &Make("canvasguinchando", false);
    }

    // The drawn indexes have no meaning until this frame has run, so call it before reading
    // posicaopraentregar, indexposicaobuscar or indexcarros.
    void FirstFrame() { Steps(1); }

    TRABALHOGUINCHO* job = nullptr;
};

TEST_F(TowJob, TheFirstFrameAndEachCompletionDrawDropOffPickUpAndCarInThatOrder) {
    // The expected jobs come from the same generator with the same seed and the same three ranges.
    // One extra or swapped draw inside the job would shift the numbers that follow it, so 300
    // rounds also catch a stray draw.
    engine::Random::Seed(5);
    std::vector<std::array<int, 3>> expected;
    for (int n = 0; n < 300; ++n) {
        const int entrega = engine::Random::Range(0, 3);
        const int busca = engine::Random::Range(0, 9);
        expected.push_back({entrega, busca, engine::Random::Range(0, 3)});
    }
    // Seeding again rewinds the generator, so the job's first frame receives the numbers that were
    // just recorded.
    engine::Random::Seed(5);
    FirstFrame();
    // Each counter list has one slot more than there are valid indexes. An index equal to the list
    // size, such as 3 or 9, is then counted in that slot and not written past the end.
    std::array<std::vector<int>, 3> seen = {std::vector<int>(4), std::vector<int>(10),
                                            std::vector<int>(4)};
    for (const auto& e : expected) {
        ASSERT_EQ(job->posicaopraentregar, e[0]);
        ASSERT_EQ(job->indexposicaobuscar, e[1]);
        ASSERT_EQ(job->indexcarros, e[2]);
        ++seen[0][e[0]], ++seen[1][e[1]], ++seen[2][e[2]];
        // Had the second call drawn again, the comparison at the start of the next round would
        // fail.
        job->trabalharguincho();
        job->trabalharguincho();  // taking it twice keeps the same job
        job->guinchar();
        // Completing draws the job that the next round compares.
        job->completarentrega();
    }
    // The product is above zero just when drop-off i and car i have both come up at least once.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(seen[0][i] * seen[2][i], 0) << i;
    for (int i = 0; i < 9; ++i)
        EXPECT_GT(seen[1][i], 0) << i;
    // These are the spare slots, which must still be empty: the upper bound of a draw is
    // exclusive.
    EXPECT_EQ(seen[0][3] + seen[1][9] + seen[2][3], 0);
}

TEST_F(TowJob, TheWaitingCarStandsOnThePickUpMarkerWithItsRotation) {
    FirstFrame();
    const int k = job->indexcarros;
    const int b = job->indexposicaobuscar;
    job->trabalharguincho();
    const engine::Transform& carro = job->carrosguinchar[k]->transform();
    EXPECT_TRUE(Near(carro.position(), PlacePosition(b)));
    EXPECT_TRUE(Near(carro.rotation(), PlaceRotation(b)));
    EXPECT_TRUE(Near(Position(job->cubobuscar), PlacePosition(b)));
    EXPECT_TRUE(Near(Position(job->irgps), PlacePosition(b)));
    EXPECT_TRUE(Active(job->cubobuscar) && Active(job->irgps) && Active(job->carrosguinchar[k]));
    // The sound system goes off while a job is under way; the delivery test sees it come back.
    EXPECT_FALSE(Active(job->soms));
}

TEST_F(TowJob, LoadingSendsTheGpsToTheDropOffAndShowsThePanelForFourSeconds) {
    FirstFrame();
    const int k = job->indexcarros;
    job->trabalharguincho();
    // Attaching to an object that is already on counts as the first enable. Switching off, moving
    // and switching on again therefore gives one disable and two enables.
    ActivationProbe& gps = ActivationProbe::On(job->irgps);  // on already: one enable
    job->guinchar();
    const Vec3 entrega = PlacePosition(job->posicaopraentregar);
    EXPECT_EQ(gps.disables, 1);
    EXPECT_EQ(gps.enables, 2);
    // enabledAt would hold the pick-up place if the marker were switched on before being moved.
    EXPECT_TRUE(Near(gps.enabledAt, entrega)) << "switched on again only after the move";
    EXPECT_TRUE(Near(Position(job->CUBOENTREGA), entrega));
    EXPECT_TRUE(Active(job->CUBOENTREGA) && Active(job->cargascarros[k]));
    EXPECT_FALSE(Active(job->cubobuscar) || Active(job->carrosguinchar[k]) || Active(job->soms));

    EXPECT_TRUE(Active(job->canvasguinchando));
    // The steps before the panel closes are 100 + 99 + 1 = 200 for 4.0 s, so one step is 0.02 s.
    // The second load comes at 2.0 s and its wait ends at 6.0 s.
    Steps(100);
    job->guinchar();  // a second load starts one more wait, which does not hold the panel open
    Steps(99);
    EXPECT_TRUE(Active(job->canvasguinchando));
    Steps(1);  // 4.0 s after the first load
    EXPECT_FALSE(Active(job->canvasguinchando));
    // The first wait has closed the panel, so it is put back on by hand to make the end of the
    // second wait visible.
    job->canvasguinchando->SetActive(true);
    Steps(100);  // the second wait ends too
    EXPECT_FALSE(Active(job->canvasguinchando));
}

TEST_F(TowJob, DeliveryPays2500AndLeavesOnlyTheSoundSystemOn) {
    FirstFrame();
    // Kept in a local because completarentrega draws a new car, after which indexcarros may name
    // another one.
    const int k = job->indexcarros;
    job->trabalharguincho();
    job->guinchar();
    ActivationProbe& carga = ActivationProbe::On(job->cargascarros[k]);
    // Starting in debt shows that the pay is added to the balance and does not replace it: -300 +
    // 2500 = 2200.
    DataGame::Result = -300;
    job->completarentrega();
    EXPECT_EQ(DataGame::Result, 2200);
    EXPECT_TRUE(Active(job->soms));
    for (const auto* off : {&job->irgps, &job->CUBOENTREGA, &job->cubobuscar, &job->cargascarros[k],
                            &job->carrosguinchar[k]})
        EXPECT_FALSE(Active(*off)) << (*off)->name();
    EXPECT_EQ(carga.disables, 1) << "the loaded car was switched off at delivery";
}

TEST_F(TowJob, DeliveryOfACarNotLoadedStillRunsTheLoadedCarsHooks) {
    FirstFrame();
    ActivationProbe& carga = ActivationProbe::On(job->cargascarros[job->indexcarros]);
    job->completarentrega();
    // The loaded car was never put out here, so the one enable and one disable both come from
    // completarentrega, which switches it on before switching it off.
    EXPECT_EQ(carga.enables, 1);
    EXPECT_EQ(carga.disables, 1);
}

TEST_F(JobsTest, TowServiceForTheCarMovesItAndChargesWhateverTheBalance) {
    SceneObject& car = Make("car");
    car.transform().SetPosition(Vec3(3, 0, 3));
    // The component sits on the car itself and moves its own object, unlike guinchomoto, which
    // moves the object in its player field.
    auto& tow = car.AddComponent<game::guincho>();
    tow.posiinicial = Vec3(1, 0, 2);
    tow.rotacaoinicial = Vec3(0, 90, 0);
    tow.valorguincho = 40;
    tow.posiiniciale = Vec3(-100, 2, 0);
    tow.rotacaoiniciale = Vec3(0, 180, 0);
    tow.valorguinchoe = 75;
    tow.posiinicialg = Vec3(500, 0, -20);
    tow.rotacaoinicialg = Vec3(0, 270, 0);
    tow.valorguinchog = 150;
    struct Case {
        const char* name;
        void (game::guincho::*op)();
        Vec3 position, euler;
        float money, after;
    };
    // The table copies the fields, so they must be filled in before it. Each operation has its own
    // place, rotation and price; the last one takes 150 from 100 and leaves -50, so a small
    // balance does not stop the tow.
    const Case cases[] = {
        {"Setguinchar", &game::guincho::Setguinchar, tow.posiinicial, tow.rotacaoinicial, 100, 60},
        {"Setemprego", &game::guincho::Setemprego, tow.posiiniciale, tow.rotacaoiniciale, 100, 25},
        {"Setgasolina", &game::guincho::Setgasolina, tow.posiinicialg, tow.rotacaoinicialg, 100,
         -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataGame::Result = c.money;
        (tow.*c.op)();
        EXPECT_EQ(DataGame::Result, c.after);
        EXPECT_TRUE(Near(car.transform().position(), c.position));
        EXPECT_TRUE(Near(car.transform().rotation(), engine::math::FromEuler(c.euler)));
    }
}

TEST_F(JobsTest, TowServiceForTheMotorcycleAlwaysCosts250) {
    SceneObject& moto = Make("motorcycle");
    auto& tow = Make("service").AddComponent<game::guinchomoto>();
    tow.player = &moto;
    tow.posicaoposto = &Make("posto");
    tow.posicaoposto->transform().SetPositionAndRotation(PlacePosition(4), PlaceRotation(4));
    tow.posicaocasaicicial = &Make("casa");
    tow.posicaocasaicicial->transform().SetPositionAndRotation(PlacePosition(7), PlaceRotation(7));
    struct Case {
        void (game::guinchomoto::*op)();
        int marker;
        float money;
    };
    // The third case returns to the first marker after ircasa has moved the motorcycle away, so
    // the move is visible again. With 10 in hand it ends at 10 - 250 = -240.
    for (const Case& c :
         {Case{&game::guinchomoto::irposto, 4, 1000}, Case{&game::guinchomoto::ircasa, 7, 1000},
          Case{&game::guinchomoto::irposto, 4, 10}}) {
        DataGame::Result = c.money;
        (tow.*c.op)();
        EXPECT_EQ(DataGame::Result, c.money - 250);
        EXPECT_TRUE(Near(moto.transform().position(), PlacePosition(c.marker)));
        EXPECT_TRUE(Near(moto.transform().rotation(), PlaceRotation(c.marker)));
    }
}

TEST_F(JobsTest, AMotorcycleTowWithoutItsMarkerCostsNothing) {
    auto& tow = Make("service").AddComponent<game::guinchomoto>();
    tow.player = &Make("motorcycle");
    // A charge would leave 750, so an unchanged 1000 shows that the missing marker is noticed
    // before any money is taken. The log must name the unset field once.
    DataGame::Result = 1000;
    engine::LogCapture log;
    tow.ircasa();
    EXPECT_EQ(DataGame::Result, 1000);
    EXPECT_EQ(log.CountContaining("posicaocasaicicial"), 1);
}

}  // namespace
}  // namespace jobs_test
