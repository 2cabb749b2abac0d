/*
 * Watches which driver object is active and keeps two shared statics in step with it: the
 * chooser's car index and the dealership's vehicle index. The first Update restores both from the
 * stored settings; every Update then detects a change of car and stores the pair again. Restore
 * has to come before Store, or the scene's starting values could overwrite the saved ones.
 */
#include "game/stores/CurrentVehicle.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/transform.hpp"
#include "engine/settings/stored_settings.hpp"
#include "game/state/DataGame.hpp"
#include "game/stores/SelectionCar.hpp"
#include "game/stores/escolhercarro.hpp"

namespace game {

void CurrentVehicle::Update() {
    // The first frame's step runs after every first-frame hook, so the stored state is loaded.
    if (!m_restored) Restore();
    int driving = -1;
    // The loop does not stop at the first match, so if several drivers are active the highest
    // index wins.
    for (int k = 0; k < drivers.size(); ++k) {
        const engine::SceneObject* driver = drivers.TryGet(k)->get();
        if (driver && driver->activeInHierarchy()) driving = k;
    }
    // Acts only on a change. On foot driving is -1, which leaves the current car as it was;
    // getting back into the same car counts as a change again.
    if (driving >= 0 && driving != m_driving) BecomeCurrent(driving);
    m_driving = driving;
    Store();
}

void CurrentVehicle::Restore() {
    // Set before the early returns, so a failed or empty restore is not tried again every frame.
    m_restored = true;
    if (!engine::StoredSettings::HasKey(kVehicleKey) || !engine::StoredSettings::HasKey(kCarKey))
        return;  // nothing driven yet: the scene's own arrangement stands
    const int vehicle = engine::StoredSettings::GetInt(kVehicleKey);
    const int car = engine::StoredSettings::GetInt(kCarKey);
    // The limit on car also protects the pick table below, which has kCars entries.
    const bool known = vehicle >= 0 && vehicle < SelectionCar::kVehicles && drivers.Has(car) &&
                       car < escolhercarro::kCars;
    // The stored index counts from 0 and the ownership flags from 1, so index 4 checks
    // CarroFloat(5). The range test comes first, so CarroFloat is not called with a bad number.
    if (!known || DataGame::CarroFloat(vehicle + 1) != 1.0f) {
        engine::Log::Error("CurrentVehicle: the stored vehicle " + std::to_string(vehicle) +
                           " (car " + std::to_string(car) +
                           ") is not an owned vehicle of this scene; the scene's car stands");
        return;
    }
    SelectionCar::carroatual = vehicle;
    escolhercarro* choice = chooser.get();
    if (!choice) {
        chooser.ReportIfEmpty();  // only the index is restored
        escolhercarro::indentificador = car;
        return;
    }
    void (escolhercarro::*const pick[escolhercarro::kCars])() = {
        &escolhercarro::carro0on, &escolhercarro::carro1on, &escolhercarro::carro2on,
        &escolhercarro::carro3on, &escolhercarro::carro4on};
    (choice->*pick[car])();
    const engine::Transform* start = startPoint.get();
    engine::SceneObject* body = choice->GameCarros.TryGet(car)->get();
    if (start && body)
        body->transform().SetPositionAndRotation(start->position(), start->rotation());
}

// Several dealership vehicles can share one chooser car. With car 2 current and vehicle 9 picked,
// getting into car 2 keeps 9; coming from another car, vehicles[2] decides.
void CurrentVehicle::BecomeCurrent(int car) {
    // A vehicle picked at the dealership keeps its pick while the player drives its car.
    if (escolhercarro::indentificador == car && SelectionCar::carroatual >= 0) return;
    escolhercarro::indentificador = car;
    if (const int* vehicle = EntryAt(vehicles, car)) SelectionCar::carroatual = *vehicle;
}

void CurrentVehicle::Store() {
    // Storing -1 would make the next run's Restore log an error; with no keys stored it returns
    // quietly.
    if (SelectionCar::carroatual < 0) return;  // nothing picked or driven yet
    engine::StoredSettings::SetInt(kVehicleKey, SelectionCar::carroatual);
    engine::StoredSettings::SetInt(kCarKey, escolhercarro::indentificador);
}

void CurrentVehicle::Describe(engine::TypeBuilder<CurrentVehicle>& t) {
    t.Summary(
        "Makes the car the player gets into the current one for the jobs, the workshop and the jet "
        "ski, and brings it out again next run.");
    t.Field("drivers", &CurrentVehicle::drivers)
        .Field("vehicles", &CurrentVehicle::vehicles)
        .Field("chooser", &CurrentVehicle::chooser)
        .Field("startPoint", &CurrentVehicle::startPoint);
}

namespace {
const engine::Registration<CurrentVehicle> kCurrentVehicle("CurrentVehicle");
}

}  // namespace game
