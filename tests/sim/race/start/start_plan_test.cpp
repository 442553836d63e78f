// Where and how fast each mode starts a car, at the edges of its rules: a run-up that the event
// gives only from behind the line, a pace car a second ahead, and the last slow corner by its
// radius and its distance from the line.

#include "sim/race/start/cars/start_plan.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/bytes/bytes.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/program/program.h"
#include "sim/course/ai_course.h"
#include "sim/course/course_query.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {
namespace {

ee::F unit_below(ee::F value) {
    return ee::bits(value.bits - 1);
}

/// One unit further from zero.
ee::F unit_beyond(ee::F value) {
    return ee::bits(value.bits + 1);
}

class StartPlans : public testing::Test {
protected:
    StartPlans() {
        load_course();
        race.ai_course = &ai_course;
        race.program = &program;
    }

    void load_course() {
        const course::Road road = course::Road::parse(sample::write_road(draft.road));
        race.query = &query.emplace(road);
    }

    void run_up(int distance, int kmh) {
        store_le<std::int16_t>(race.config, config_at::kStartDistance, distance);
        race.config[config_at::kRunUp] = static_cast<std::uint8_t>(kmh);
    }

    /// A racing line of a straight, one corner starting `at` metres into the lap, and a straight.
    void one_corner(ee::F at, ee::F radius) {
        std::vector<AiPoint>& points = ai_course.lines[line::racing];
        points.assign(3, AiPoint{});
        points[0].distance = ee::F(100);
        points[1].kind = AiPoint::kLeft;
        points[1].distance = at;
        points[1].radius = radius;
        points[2].distance = at + ee::F(50);
    }

    /// Metres from the line at which a time trial starts.
    int time_trial_start() {
        race.mode = Conductor::time_trial;
        const StartPlan plan = plan_start(race, 0);
        EXPECT_EQ(plan.kind, StartKind::corner_run_up);
        return plan.distance;
    }

    sample::CourseDraft draft{sample::sample_course("crestpark")};
    ProgramData program = sample::load_sample_program(Program::ntsc_u);
    std::optional<CourseQuery> query;
    AiCourse ai_course;
    StartRace race;
};

TEST_F(StartPlans, EachKindIsOnTheRacingLineOrHasARunUpAsItShould) {
    struct Case {
        StartKind kind;
        bool on_line, run_up;
    };
    for (const Case& c :
         {Case{StartKind::grid, false, false}, Case{StartKind::on_line, true, false},
          Case{StartKind::event_run_up, true, true}, Case{StartKind::course_run_up, true, true},
          Case{StartKind::corner_run_up, true, true}, Case{StartKind::circulating, true, false},
          Case{StartKind::pit_box, false, false}, Case{StartKind::rolling, false, false}}) {
        const StartPlan plan{c.kind};
        EXPECT_EQ(plan.on_racing_line(), c.on_line) << static_cast<int>(c.kind);
        EXPECT_EQ(plan.has_run_up(), c.run_up) << static_cast<int>(c.kind);
    }
}

TEST_F(StartPlans, ALicenceRunsUpOnlyFromBehindTheLine) {
    race.mode = Conductor::licence;
    struct Case {
        int distance;
        StartKind kind;
    };
    for (const Case& c : {Case{-1, StartKind::event_run_up}, Case{0, StartKind::grid},
                          Case{1, StartKind::on_line}}) {
        run_up(c.distance, 50);
        const StartPlan plan = plan_start(race, 0);
        EXPECT_EQ(plan.kind, c.kind) << c.distance;
        EXPECT_EQ(plan.distance, c.distance);
    }
}

TEST_F(StartPlans, ThePaceCarIsOneSecondAheadInWholeMetres) {
    race.mode = Conductor::licence_pace_car;
    struct Case {
        int kmh, car, distance;
    };
    // 36 km/h is 10 m a second to within a unit, either way of which a whole metre lies.
    for (const Case& c : {Case{36, 1, -90}, Case{36, 0, -100}, Case{72, 1, -80}, Case{73, 1, -80},
                          Case{36, 3, -70}}) {
        run_up(-100, c.kmh);
        EXPECT_EQ(plan_start(race, c.car).distance, c.distance) << c.kmh << " km/h, car " << c.car;
    }
}

TEST_F(StartPlans, ATimeTrialRunsUpFromTheLastCornerTightEnoughAndFarEnoughFromTheLine) {
    const ee::F lap = query->length;
    const auto from_line = [&](ee::F at) { return ee::to_int(at - lap) - 5; };
    struct Rule {
        std::uint8_t category;
        ee::F lowest, highest, before;
        int without;  ///< The start where no corner qualifies.
    };
    for (const Rule& rule :
         {Rule{0, ee::bits(0xBC510000), ee::F(350), ee::F(-400), -405},
          Rule{kDirtCourse, ee::bits(0xBCB80000), ee::F(200), ee::F(-300), -305}}) {
        race.course_category = rule.category;
        const ee::F at = ee::F(700);
        struct Case {
            ee::F at, radius;
            int start;
        };
        const ee::F latest = lap + rule.before;
        for (const Case& c : {Case{at, rule.highest, from_line(at)},
                              Case{at, unit_beyond(rule.highest), rule.without},
                              Case{at, rule.lowest, from_line(at)},
                              Case{at, unit_beyond(rule.lowest), rule.without},
                              Case{latest, ee::F(80), from_line(latest)},
                              Case{unit_beyond(latest), ee::F(80), rule.without},
                              Case{unit_below(latest), ee::F(80), from_line(unit_below(latest))}}) {
            one_corner(c.at, c.radius);
            EXPECT_EQ(time_trial_start(), c.start)
                << "category " << int{rule.category} << ", a corner at " << ee::to_host(c.at)
                << " of radius " << std::hex << c.radius.bits;
        }
    }
}

TEST_F(StartPlans, FreePracticeSpreadsAMadeGridsCarsOverTheLapBeyondItsFirst400Metres) {
    race.mode = Conductor::free_practice;
    race.grid_kind = kMadeGrid;
    struct Case {
        int lap, field, second;  ///< The lap in metres, the field, where the second car starts.
    };
    for (const Case& c : {Case{550, 2, -450}, Case{550, 3, -375}, Case{700, 2, -500},
                          Case{402, 2, -302}, Case{401, 3, -301}}) {
        draft.road.length = static_cast<float>(c.lap);
        load_course();
        race.field_count = c.field;
        const StartPlan plan = plan_start(race, 1);
        EXPECT_EQ(plan.kind, StartKind::circulating);
        EXPECT_EQ(plan.distance, c.second) << c.lap << " m, " << c.field << " cars";
    }
}

}  // namespace
}  // namespace trov::sim::exact
