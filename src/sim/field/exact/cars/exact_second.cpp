/*
 * Reads the second player's car, entry 1 of the race, and gives blank or null answers when only
 * one person plays.
 */
#include "sim/field/exact/cars/exact_second.h"

namespace trov::race {

ExactSecond::ExactSecond(const FieldCars& cars, const RaceField& field)
    : cars_(cars), field_(field), grid_(pose_of(view())) {}

const CarView& ExactSecond::view() const {
    // Static, because the function returns a reference that must outlive the call.
    static const CarView kNobody;
    return present() ? cars_.views[1] : kNobody;
}

const sim::VehicleTelemetry* ExactSecond::telemetry() const {
    return present() ? &view().telemetry : nullptr;
}

const CarFacts* ExactSecond::facts() const {
    return present() ? &view().facts : nullptr;
}

float ExactSecond::brake() const {
    return present() ? ee::to_host(cars_.race->cars[1].brake_pedal) : 0;
}

std::int32_t ExactSecond::position() const {
    return present() ? cars_.race->cars[1].rank : 0;
}

}  // namespace trov::race
