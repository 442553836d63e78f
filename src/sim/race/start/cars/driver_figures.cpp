/*
 * Turns the 32 bytes of a driver set into the working figures of a car's AI. driver_set() picks
 * the bytes for a course and drive class, and apply_driver_set() scales them to the simulation's
 * units and hands the aids to aids_of().
 */
#include "sim/race/start/cars/driver_figures.h"

#include <bit>

#include "sim/build/table_view.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

constexpr int kDefaultPitKmh = 80;

F percent(int value) {
    return F(value) * kHundredth;
}

Aids aids_of(const DriverFigures& set, const Behaviour& behaviour) {
    const auto wheels = [&](int aid) {
        // With aid_wheels at 6, aid 0 reads binary 10 and gets {0, 1}, and aid 1 reads binary 01
        // and gets {1, 0}.
        const int bits = set.aid_wheels >> (2 * aid);
        return std::array<std::uint8_t, 2>{(bits & 1) != 0, (bits & 2) != 0};
    };
    // An aid is on when it has both a gain and at least one wheel bit.
    const auto on = [&](int aid, std::uint8_t gain) -> std::uint8_t {
        return gain != 0 && (wheels(aid)[0] || wheels(aid)[1]);
    };
    return {
        .a_gain = percent(set.a_gain),
        .a_thr = percent(set.a_threshold),
        .d_gain = percent(set.d_gain),
        .a_wheels = wheels(0),
        .d_wheels = wheels(1),
        .c_gain = percent(set.c_gain),
        .c_thr = percent(set.c_threshold),
        .e_gain = percent(set.e_gain),
        .c_wheels = wheels(2),
        .e_wheels = wheels(3),
        .tcs_gain = F(set.tcs_gain) * kTenth(behaviour),
        .tcs_lat_a = F(set.tcs_lat_a) * kTenth(behaviour),
        .tcs_lat_b = percent(set.tcs_lat_b),
        .tcs_scale = set.tcs_scale == 0 || set.tcs_scale == 100 ? kOne : percent(set.tcs_scale),
        .on = {on(0, set.a_gain), on(1, set.d_gain), on(2, set.c_gain), on(3, set.e_gain)},
    };
}

}  // namespace

DriverFigures driver_set(const StartRace& race, int drive_class) {
    const course::DriverSet* own =
        race.driver_sets ? race.driver_sets->for_class(drive_class) : nullptr;
    if (own) {
        return std::bit_cast<DriverFigures>(*own);
    }
    // Categories past kDirtCourse share row 0. Rows are 32 bytes, so row 2 starts at byte 64.
    const std::uint32_t row = race.course_category <= kDirtCourse ? race.course_category : 0;
    DriverFigures set;
    TableView(*race.program, ProgramData::Table::ai_driver_sets).read(row * sizeof set, set);
    return set;
}

void apply_driver_set(Car& car, const DriverFigures& set) {
    const F kmh = kOneKmh(car.behaviour);
    Driver& ai = car.ai;
    // Braking is a divisor: 80 gives 1.25, so a lower figure means a larger factor. For
    // speed_offset 90 means 10 km/h less, and a look_speed of 50 gives one over 100 km/h.
    ai.brake_factor = F(100) / F(set.braking);
    ai.speed_scale = percent(set.corner_speed);
    ai.speed_offset = F(set.speed_offset - 100) * kmh;
    ai.yaw_gain = percent(5 * set.yaw_gain);
    ai.sat_throttle = percent(set.sat_throttle);
    ai.sat_brake = percent(set.sat_brake);
    ai.look_speed = kOne / (F(2 * set.look_speed) * kmh);
    ai.look_min = F(set.look_min);
    ai.look_max = F(set.look_max);
    ai.throttle_scale = kOne;
    ai.front_weight = percent(set.front_weight);
    ai.corner_bonus = percent(set.corner_bonus);
    ai.steer_rate = F(10 * set.steer_rate) * kDegree(car.behaviour);
    ai.bonus_ticks = 10 * set.bonus_ticks;
    ai.pit_speed = F(set.pit_speed != 0 ? set.pit_speed : kDefaultPitKmh) * kmh;
    ai.aids = aids_of(set, car.behaviour);
}

}  // namespace trov::sim::exact
