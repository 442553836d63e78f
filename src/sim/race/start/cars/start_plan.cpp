/*
 * Decides for each car the kind of start, its distance from the line and its speed, from the
 * race's mode, its event configuration and the course. `plan_start` hands over to one function per
 * group of modes; the flying start's two public functions read the same program table as the
 * single race does. Distances are whole metres and negative behind the line. Nothing is stored
 * between calls, so any car can be planned on its own.
 */
#include "sim/race/start/cars/start_plan.h"

#include <algorithm>

#include "core/maths/numeric.h"
#include "sim/build/table_view.h"
#include "sim/course/ai_course.h"
#include "sim/course/course_query.h"
#include "sim/race/flow/race_flow.h"
#include "sim/race/start/cars/driver_figures.h"

namespace trov::sim::exact {
namespace {

constexpr int kRollingKmh = 80;
constexpr int kPracticeKmh = 120;
constexpr F kKmhPerMetreASecond = ee::bits(0x40666666);  // 3.6

// The flying start's table: six lanes, then five steps of distance and five of speed.
constexpr int kFlyingLanes = 6;
constexpr int kFlyingSteps = 5;
// Index of the first distance step; the lanes fill 0 to 5, the distances 8 to 12 and the speeds 16
// to 20, so the entries between are not read.
constexpr int kFlyingDistances = 8;
constexpr int kFlyingSpeeds = 16;

/// What counts as a slow corner, and how long the run-up is at least. The lower bounds are the
/// upper ones negated as integers, so only left turns qualify.
struct RunUpRule {
    F lowest_radius, highest_radius;
    F distance;
};
// Read as a float, the lower bound is a tiny negative number, about -0.013, and not -350. A radius
// of 100 therefore qualifies and one of -100 does not.
constexpr RunUpRule kTarmacRunUp{ee::bits(0xBC510000), F(350), F(-400)};
constexpr RunUpRule kDirtRunUp{ee::bits(0xBCB80000), F(200), F(-300)};
constexpr int kBeforeCorner = 5;

int start_kmh(const StartRace& race) {
    return race.config[config_at::kRunUp];
}

int start_distance(const StartRace& race) {
    return read_s16(race.config, config_at::kStartDistance);
}

// Both parts are needed: a start behind the line without a speed, or a speed at or past the line,
// is no run-up.
bool event_has_run_up(const StartRace& race) {
    return start_distance(race) < 0 && start_kmh(race) != 0;
}

TableView flying_start_table(const StartRace& race) {
    return {*race.program, ProgramData::Table::flying_start_grid};
}

StartPlan single_race(const StartRace& race, int car) {
    if (has_flying_start(race)) {
        const TableView table = flying_start_table(race);
        StartPlan plan{StartKind::on_line, start_distance(race), start_kmh(race)};
        // The steps add up from car to car: car 0 keeps the event's own figures, and car 6 has
        // taken steps 0 to 4 and then step 0 again. A step is thus relative to the car before and
        // not to the line.
        for (int i = 0; i < car; ++i) {
            plan.distance += table[kFlyingDistances + i % kFlyingSteps];
            plan.kmh += table[kFlyingSpeeds + i % kFlyingSteps];
        }
        return plan;
    }
    if (race.start_type == kStartRolling) {
        // Only the first car gets the rolling kind. The others are placed on the grid, but carry
        // the same 80 km/h.
        return {car == 0 ? StartKind::rolling : StartKind::grid, 0, kRollingKmh};
    }
    return {StartKind::grid, 0, start_kmh(race)};
}

F last_slow_corner(const StartRace& race) {
    const RunUpRule& rule = dirt_course(race.course_category) ? kDirtRunUp : kTarmacRunUp;
    const auto slow = [&](const AiPoint& point) {
        return point.kind != AiPoint::kStraight && point.radius >= rule.lowest_radius &&
               point.radius <= rule.highest_radius;
    };
    const std::span<const AiPoint> points = race.ai_course->points(line::racing);
    const int count = static_cast<int>(points.size());
    const F lap = race.query->length;
    // Searches from the end of the lap, so the first hit is the last corner that leaves enough
    // run-up. On a 5000 m tarmac lap, a corner at 4700 m is passed over because it lies beyond
    // 4600 m, and one at 4500 m gives -500.
    for (int i = count - 1; i >= 0; --i) {
        // A corner starts at a slow point whose predecessor is not slow; point 0 is compared with
        // the last point, as the line is closed. If every point is slow, no corner starts and the
        // shortest run-up is used.
        const bool starts_corner = slow(points[i]) && !slow(points[wrap_index(i - 1, count)]);
        if (starts_corner && points[i].distance <= lap + rule.distance) {
            return points[i].distance - lap;
        }
    }
    return rule.distance;
}

// Three sources in falling priority: the event, the course's driver set, and the shape of the
// course. All cars get the same plan, as the car index plays no part.
StartPlan timed_run(const StartRace& race) {
    if (event_has_run_up(race)) {
        return {StartKind::event_run_up, start_distance(race), start_kmh(race)};
    }
    const DriverFigures set = driver_set(race, 0);
    if (set.run_up_distance != 0 && set.run_up_speed != 0) {
        // The set stores tens of metres and steps of 5 km/h: 30 and 20 mean 300 m behind the line
        // at 100 km/h.
        return {StartKind::course_run_up, -10 * set.run_up_distance, 5 * set.run_up_speed};
    }
    // Starts a little before the corner itself: a corner at -500 gives -505. The speed stays 0 in
    // this plan.
    return {StartKind::corner_run_up, wrapping_sub(to_int(last_slow_corner(race)), kBeforeCorner)};
}

StartPlan licence_test(const StartRace& race, int car) {
    StartPlan plan{StartKind::grid, start_distance(race), start_kmh(race)};
    if (!event_has_run_up(race)) {
        plan.kind = plan.distance != 0 ? StartKind::on_line : StartKind::grid;
        return plan;
    }
    plan.kind = StartKind::event_run_up;
    if (race.mode == Conductor::licence_pace_car) {
        // The pace car is one second ahead.
        plan.distance += to_int((F(car) * F(plan.kmh)) / kKmhPerMetreASecond);
    }
    return plan;
}

StartPlan battle(const StartRace& race, int car) {
    const int gap = race.battle_gap;
    const bool gridded = race.program->behaviour.follows(Rule::battle_start) == Program::ntsc_j &&
                         race.field_count != 2;
    if (gridded || gap == 0) {
        return {};
    }
    // The sign of the gap says who leads: positive for car 0, negative for the others. The leader
    // stands at -10 and the follower at the gap, but no nearer than -20. A gap of 50 gives -10 and
    // -50; a gap of -15 puts car 1 at -10 and car 0 at -20.
    const bool leads = (car == 0) == (gap > 0);
    return {StartKind::on_line, leads ? -10 : std::min(gap > 0 ? -gap : gap, -20), start_kmh(race)};
}

StartPlan free_practice(const StartRace& race, int car) {
    if (car == 0) {
        return {StartKind::pit_box};
    }
    std::int64_t spacing = 200;
    if (race.grid_kind == kMadeGrid && race.field_count >= 2) {
        // A large field is squeezed into one lap, with 400 m kept free. On a 4400 m lap with 32
        // cars, 4000 / 31 gives 129 m, and the last car stands at -4299. The lower limit of 1
        // keeps the cars apart in order even where the lap is shorter than the reserve.
        const std::int64_t room = std::int64_t{to_int(race.query->length)} - 400;
        spacing = std::clamp<std::int64_t>(room / (race.field_count - 1), 1, spacing);
    }
    return {StartKind::circulating, -300 - static_cast<int>(spacing) * car, kPracticeKmh};
}

}  // namespace

StartPlan plan_start(const StartRace& race, int car_index) {
    switch (race.mode) {
    case Conductor::single_player:
        return single_race(race, car_index);
    case Conductor::time_trial:
    case Conductor::free_run:
        return timed_run(race);
    case Conductor::licence:
    case Conductor::licence_pace_car:
        return licence_test(race, car_index);
    case Conductor::battle_split:
        return battle(race, car_index);
    case Conductor::free_practice:
        return free_practice(race, car_index);
    default:
        return {StartKind::grid, 0, start_kmh(race)};
    }
}

bool has_flying_start(const StartRace& race) {
    return race.mode == Conductor::single_player &&
           race.program->behaviour.vexlin(Rule::flying_start) &&
           flying_start_table(race).present() && start_distance(race) != 0 && start_kmh(race) != 0;
}

// Lanes repeat after six cars, so car 7 shares the lane of car 1.
int flying_start_lane(const StartRace& race, int car_index) {
    return flying_start_table(race)[car_index % kFlyingLanes];
}

}  // namespace trov::sim::exact
