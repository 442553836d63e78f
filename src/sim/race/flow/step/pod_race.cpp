/*
 * Runs the compulsory stops of a pod race. stop_zone_setup turns the program's data into a zone,
 * judge_pod_stops watches for halts by the cars that owe one, and pod_line decides at the lap line
 * whether a lap counts. They share flow.stop_zone, whose laps hold the stops made per car; a car
 * owes a stop while its own laps are ahead of that.
 */
#include "sim/race/flow/step/pod_race.h"

#include <optional>

#include "sim/car/arithmetic.h"
#include "sim/car/special/pod.h"
#include "sim/program/program_data.h"
#include "sim/race/flow/step/licence.h"

namespace trov::sim::exact {
namespace {

/// No course is short enough to need more turns; on one without length they would never end.
constexpr int kMaxTurns = 32768;

// A negative start counts back from the line: -200 on a lap of 1000 gives 800. If the turns run
// out with the distance still outside the lap, there is no result.
std::optional<F> within_lap(F distance, F length) {
    for (int turns = 0; turns < kMaxTurns && negative(distance); ++turns) {
        distance = distance + length;
    }
    for (int turns = 0; turns < kMaxTurns && distance > length; ++turns) {
        distance = distance - length;
    }
    return negative(distance) || distance > length ? std::nullopt : std::optional(distance);
}

void count_stop(FlowStep& step, int index) {
    if (step.cars.size() == 2 || !ai_drives(step.cars[index])) {
        step.emit_timed(RaceEvent::Kind::notice, index, RaceEvent::kStopMade);
    }
    // Held at 255, since wrapping to 0 would make the car owe its stops again.
    if (std::uint8_t& stops = step.flow.stop_zone.laps[index]; stops < UINT8_MAX) {
        ++stops;
    }
}

void judge_owed_stop(FlowStep& step, int index) {
    Car& car = step.cars[index];
    const StopZone& zone = step.flow.stop_zone;
    const bool by_ai = ai_drives(car);
    if (!by_ai && car.lap_base != 0) {
        return;
    }
    const bool in_box = wheels_in_stop_box(car) == 4;
    // An AI car only has to sit beyond the zone's base, while a player needs four wheels in the
    // box.
    if (sitting(car) && (by_ai ? car.f3e4 > zone.base : in_box)) {
        count_stop(step, index);
    } else if (in_box) {
        step.show(car, HudMessage::stop_here);
    } else if (!by_ai && car.f3e4 > zone.base + zone.spacing) {
        step.show(car, HudMessage::stop_missed);
    }
}

}  // namespace

StopZone stop_zone_setup(const ProgramData& program, const Behaviour& behaviour, int finish_kind,
                         F course_length, int cars) {
    constexpr auto kTable = ProgramData::Table::stop_zone_switches;
    const bool has_zone = program.has(kTable);
    // Without the table both values are 0, which leaves the zone inactive.
    return stop_zone_setup(has_zone ? program.h(kTable, 0) : 0, has_zone ? program.b(kTable, 2) : 0,
                           behaviour, finish_kind, course_length, cars);
}

StopZone stop_zone_setup(std::int16_t start, std::uint8_t length, const Behaviour& behaviour,
                         int finish_kind, F course_length, int cars) {
    StopZone zone;
    zone.count = cars;
    if (start == 0 || length == 0 || finish_kind != kFinishPodRace ||
        !behaviour.vexlin(Rule::stop_zone)) {
        return zone;
    }
    const std::optional<F> base = within_lap(F(start), course_length);
    // The zone may not reach over the lap line: a base of 980 with a length of 50 on a lap of 1000
    // stays inactive.
    if (base && *base + F(length) <= course_length) {
        zone.active = 1;
        zone.base = *base;
        zone.spacing = F(length);
    }
    return zone;
}

void judge_pod_stops(FlowStep& step) {
    const StopZone& zone = step.flow.stop_zone;
    for (int i = 0; zone.active && i < std::ssize(step.cars); ++i) {
        if (step.cars[i].laps > zone.laps[i]) {
            judge_owed_stop(step, i);
        }
    }
}

bool pod_line(FlowStep& step, int index) {
    Car& car = step.cars[index];
    const StopZone& zone = step.flow.stop_zone;
    // One stop may be outstanding, that of the lap just begun. When laps has gone from 1 to 2 with
    // no stop made, the difference is 2: the lap is refused and laps returns to 1, so the stop is
    // still owed on the next round.
    if (!zone.active || car.laps - zone.laps[index] < 2) {
        return true;
    }
    stop_lap(car, step.plan);
    --car.laps;
    set_mood(car, step.inputs.mood_tables, kMoodSad, kMoodForGood);
    step.emit(RaceEvent::Kind::lap_refused, index);
    return false;
}

}  // namespace trov::sim::exact
