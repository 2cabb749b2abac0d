// The sound trailer: hitching and unhitching, the chase camera's follow distance, and the
// customization camera.

#include "engine/vehicles/car_camera.hpp"
#include "game/stores/CARRETINHA_PAREDAO.hpp"
#include "tests/game/stores/store_fixture.hpp"

namespace store_test {
namespace {

using game::CARRETINHA_PAREDAO;

// A trailer and a chase camera are set up together, and hitching is judged by one shared check of
// four objects and the camera's follow distance. SetUp runs a frame before it records that
// distance, and the tests measure against the recorded value instead of a fixed number. The
// customization test looks only at which camera object is active.
class SoundTrailer : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        CARRETINHA_PAREDAO& t = Add<CARRETINHA_PAREDAO>("sound trailer");
        trailer = &t;
        t.caretinhaparada = Object("parked trailer");
        t.carretinhacarro = Object("trailer behind the car", false);
        t.paredaocarretinha = Object("speaker wall", false);
        camera = &Add<engine::CarCamera>("car camera");
        camera->target = Object("car")->transform();
        t.cameracarro = *camera;
        t.cameracustomizar = Object("customization camera", false);
        t.portaoempregos = Object("jobs gate", false);
        Frames();
        start = camera->followDistance;
    }
    void ExpectHitched(bool hitched) {
        EXPECT_EQ(Shown(trailer->caretinhaparada), !hitched);
        EXPECT_EQ(Shown(trailer->carretinhacarro), hitched);
        EXPECT_EQ(Shown(trailer->paredaocarretinha), hitched);
        EXPECT_EQ(Shown(trailer->portaoempregos), hitched);
        // The comparison is exact, so unhitching must restore the very value recorded at the
        // start, not one close to it.
        EXPECT_EQ(camera->followDistance, hitched ? start + 3.0f : start);
    }

    CARRETINHA_PAREDAO* trailer = nullptr;
    engine::CarCamera* camera = nullptr;
    float start = 0;
};

TEST_F(SoundTrailer, HitchingMovesTheChaseCameraThreeMetresBackAndUnhitchingReturnsIt) {
    Press(*trailer, "engatar");
    ExpectHitched(true);
    // The camera runs for a few frames at the longer distance before the return is checked.
    Frames(5);
    Press(*trailer, "desengatar");
    ExpectHitched(false);
}

TEST_F(SoundTrailer, PressingOneButtonTwiceMovesTheCameraOnlyOnce) {
    // If every press moved the camera, two would give start + 6 here and the two unhitching
    // presses could go back just as far, so the state is checked after each pair.
    Press(*trailer, "engatar");
    Press(*trailer, "engatar");
    ExpectHitched(true);
    Press(*trailer, "desengatar");
    Press(*trailer, "desengatar");
    ExpectHitched(false);
}

TEST_F(SoundTrailer, TheCustomizationCameraTakesOverFromTheCarCamera) {
    Press(*trailer, "customizar");
    EXPECT_TRUE(Shown(trailer->cameracustomizar));
    EXPECT_FALSE(camera->gameObject().activeSelf());
    Press(*trailer, "saircustomizar");
    EXPECT_FALSE(Shown(trailer->cameracustomizar));
    EXPECT_TRUE(camera->gameObject().activeSelf());
}

}  // namespace
}  // namespace store_test
