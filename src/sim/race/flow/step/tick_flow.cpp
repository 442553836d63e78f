/*
 * Visits the cars in running order, updates each one's progress, and from the old and new values
 * works out line crossings, wrong-way warnings and the pit lane. On a step that is not full, the
 * mode's start and the car in first place are skipped.
 */
#include "sim/car/arithmetic.h"
#include "sim/race/flow/step/crossings.h"
#include "sim/race/flow/step/pit_lane.h"
#include "sim/race/flow/step/race_modes.h"

namespace trov::sim::exact {
namespace {

constexpr Paired kThreeKmh{0x3F555556, 0x3F555554};

void race_flow_car(FlowStep& step, int index) {
    Car& car = step.cars[index];
    const F old_progress = car.f3e4;
    car.f3e4 = race_progress(car, step.mode(), *step.inputs.course);
    // Progress is updated even during the hold, so the first tick after it does not compare with a
    // stale value.
    if (step.inputs.hold > 0) {
        return;
    }
    if (line_crossings(step, index, old_progress)) {
        car.x535 |= kCarWrongWay;
        warn_wrong_way(step, car, step.contact[index]);
    } else {
        car.x535 &= ~kCarWrongWay;
        step.show(car, HudMessage::none);
    }
    if (car.driver_kind == kDriverDriveOn && !car.finished) {
        step.show(car, auto_drive_message(car));
    }
    pit_lane(step, index, old_progress);
}

}  // namespace

void warn_wrong_way(FlowStep& step, Car& car, bool contact) {
    const F speed = planar_length(car.speed, car.lat_speed);
    // Between the two speeds the message stays as it is, which keeps it from flickering around a
    // single threshold.
    if (speed > kFiveKmh(step.inputs.behaviour) && !contact && !ai_drives(car)) {
        step.show(car, HudMessage::wrong_way);
    } else if (speed < kThreeKmh(step.inputs.behaviour)) {
        step.show(car, HudMessage::none);
    }
}

void tick_flow(FlowStep& step) {
    if (step.full_step) {
        race_mode_start(step);
    }
    for (std::size_t place = step.full_step ? 0 : 1; place < step.cars.size(); ++place) {
        race_flow_car(step, step.order[place]);
    }
}

}  // namespace trov::sim::exact
