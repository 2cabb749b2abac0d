// The current car: the one driven now or last becomes the chooser's car and the dealership's
// pick (a pick of the same car is kept), both are stored, and the next run brings it out.

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "game/stores/CurrentVehicle.hpp"
#include "tests/game/stores/store_fixture.hpp"

namespace store_test {
namespace {

using game::CurrentVehicle;
using game::escolhercarro;
using game::SelectionCar;

// Follows the current car from driving to storage and back on the next run. The fixture builds
// three cars with a driving rig each, a chooser and the CurrentVehicle component, which watches
// the rigs. Drive and Walk switch the rigs and run a frame, after which the tests compare the
// chooser's indentificador, the dealership's carroatual and the two stored keys. For a next run,
// the keys are written before the first frame, when the component reads them.
class Current : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Build();
    }
    // Three cars (only the first out, as a scene starts), each with its driving rig switched off.
    void Build() {
        // Kept apart from SetUp so that a test can call Restart and build the scene afresh for
        // each case.
        AddDataStore();
        chooser = &Add<escolhercarro>("chooser");
        cars = Objects("car", 3);
        for (int k = 1; k < 3; ++k)
            cars[k]->SetActive(false);
        for (int k = 0; k < 3; ++k)
            chooser->Carros.push_back(Button("start" + std::to_string(k)));
        chooser->GameCarros = cars;
        // The two extra slots have no rig and start switched on, which is why an untouched scene
        // reads 10011: car 0 and both slots.
        chooser->GameCarros.push_back(Object("slot3"));
        chooser->GameCarros.push_back(Object("slot4"));
        SceneObject& home = world().CreateObject("home");
        home.transform().SetPosition(engine::Vec3(40, 0, 7));
        current = &Add<CurrentVehicle>("current");
        for (int k = 0; k < 3; ++k) {
            SceneObject& rig = world().CreateObject("rig" + std::to_string(k));
            rig.SetParent(cars[k].get());
            rig.SetActive(false);
            rigs.push_back(rig);
            // Car k stands for vehicle k, so driving car 2 makes carroatual 2 unless a pick says
            // otherwise.
            current->vehicles.push_back(k);
        }
        current->drivers = rigs;
        current->chooser = *chooser;
        current->startPoint = home.transform();
    }
    // The car is switched on before its rig, because the rig is its child. At most one rig is on
    // at a time, and the frame at the end lets the component notice the change.
    void Drive(int car) {
        cars[car]->SetActive(true);
        for (int k = 0; k < 3; ++k)
            rigs[k]->SetActive(k == car);
        Frames();
    }
    void Walk() {
        for (auto& rig : rigs)
            rig->SetActive(false);
        Frames();
    }

    escolhercarro* chooser = nullptr;
    CurrentVehicle* current = nullptr;
    ObjectList cars, rigs;
};

TEST_F(Current, TheCarDrivenNowOrLastIsTheCurrentOneAndIsStored) {
    Frames();
    EXPECT_EQ(SelectionCar::carroatual, -1) << "nothing driven yet";
    EXPECT_FALSE(StoredSettings::HasKey(CurrentVehicle::kVehicleKey));
    Drive(2);
    EXPECT_EQ(escolhercarro::indentificador, 2);
    EXPECT_EQ(SelectionCar::carroatual, 2);
    Walk();
    EXPECT_EQ(SelectionCar::carroatual, 2) << "the car driven last stays current on foot";
    EXPECT_EQ(StoredSettings::GetInt(CurrentVehicle::kVehicleKey), 2);
    EXPECT_EQ(StoredSettings::GetInt(CurrentVehicle::kCarKey), 2);

    // Vehicle 5 picked at the dealership drives as car 1: driving car 1 keeps that pick.
    SelectionCar::carroatual = 4;
    // This makes car 1 the chooser's car while the pick is 4. Driving car 1 then changes nothing,
    // whereas driving car 0 differs from the chooser's car and sets the pick to 0.
    chooser->carro1on();
    Drive(1);
    EXPECT_EQ(SelectionCar::carroatual, 4);
    EXPECT_EQ(StoredSettings::GetInt(CurrentVehicle::kVehicleKey), 4);
    Drive(0);
    EXPECT_EQ(escolhercarro::indentificador, 0);
    EXPECT_EQ(SelectionCar::carroatual, 0) << "another car replaces the pick";
}

TEST_F(Current, TheNextRunBringsOutTheStoredCarAtTheStartPoint) {
    // Ownership keys count from one and vehicles from zero, so Carro3 belongs to vehicle 2.
    // Without it the stored vehicle would be refused.
    StoredSettings::SetFloat("Carro3", 1.0f);
    StoredSettings::SetInt(CurrentVehicle::kVehicleKey, 2);
    StoredSettings::SetInt(CurrentVehicle::kCarKey, 2);
    Frames();
    EXPECT_EQ(SelectionCar::carroatual, 2);
    EXPECT_EQ(escolhercarro::indentificador, 2);
    EXPECT_EQ(ShownEntries(chooser->GameCarros), "00100");
    EXPECT_EQ(cars[2]->transform().position(), engine::Vec3(40, 0, 7));
}

TEST_F(Current, AStoredVehicleThatIsNotOwnedOrNotInTheSceneIsLeftAlone) {
    struct Case {
        int vehicle, car;
    };
    // In turn: vehicle 2 with no ownership stored, vehicle 25 when the last index is 24, car 7
    // when the chooser has five entries, and a vehicle of -1.
    for (Case c : {Case{2, 2}, Case{25, 2}, Case{0, 7}, Case{-1, 0}}) {
        Restart();
        Build();
        StoredSettings::SetInt(CurrentVehicle::kVehicleKey, c.vehicle);
        StoredSettings::SetInt(CurrentVehicle::kCarKey, c.car);
        engine::LogCapture log;
        Frames();
        EXPECT_EQ(SelectionCar::carroatual, -1) << c.vehicle << " " << c.car;
        EXPECT_EQ(ShownEntries(chooser->GameCarros), "10011") << "the scene's own cars stand";
        std::vector<std::string> errors;
        // Lines of other levels are left out, so that just the refusal is counted, once for each
        // case.
        for (const engine::LogLine& line : log.lines())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        ASSERT_EQ(errors.size(), 1u) << errors.back();
        EXPECT_NE(errors[0].find("CurrentVehicle: the stored vehicle"), std::string::npos);
    }
}

}  // namespace
}  // namespace store_test
