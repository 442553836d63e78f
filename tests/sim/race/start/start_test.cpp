/*
 * Starts whole fields of cars on sample courses and checks where they stand, how fast they go and
 * in what state they begin. The fixture writes a course draft to bytes, parses it back and points
 * `race` at the views built from it; a test then sets a mode, grid kind or run-up in `race`, calls
 * start() and measures the cars against the draft's layout. Changes to the draft count only after
 * load_course(), which also rebuilds the driving lines, so direct edits of `ai_course` must follow
 * the last load. Some tests ask for a single slot, a place on the line or a car's figures instead.
 */
#include "sim/race/start/cars/start.h"

#include <gmock/gmock.h>

#include "sample/cars/database.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/program/program.h"
#include "sim/course/course_collision.h"
#include "sim/course/course_query.h"
#include "sim/race/flow/race_flow.h"
#include "sim/race/start/cars/driver_figures.h"
#include "sim/race/start/cars/electric_drive.h"
#include "sim/race/start/cars/start_place.h"
#include "sim/race/start/made_grid.h"
#include "sim/race/start/placement.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// entries() dereferences the lookup of this label unchecked, so the sample database must hold it.
constexpr const char* kCar = "arden_coupe_99";

// `race` keeps pointers to the members beside it. Assigning a new `program` or `ai_course`
// therefore takes effect without touching `race`, while load_course() sets the pointers to `query`
// and `collision`, which it builds anew.
class RaceStart : public testing::Test {
protected:
    explicit RaceStart(const char* course = "crestpark") : draft(sample::sample_course(course)) {
        load_course();
    }

    // Must run again after each change to `draft`. The lines are set up last because they need the
    // query just built, and they replace whatever a test has altered in `ai_course`.
    void load_course() {
        const course::Road road = course::Road::parse(sample::write_road(draft.road));
        const auto lines = course::AiLines::parse(sample::write_ai_lines(draft.ai_lines));
        race.query = &query.emplace(road);
        race.collision_view = &collision.emplace(road);
        ai_course = ai_course_setup(*query, &lines, program);
    }

    /// The first car is the player's.
    std::vector<StartEntry> entries(int count) const {
        std::vector<StartEntry> all(count);
        for (int i = 0; i < count; ++i) {
            all[i].equipment = stock_equipment(database, kCar, database.car(kCar)->parts);
            all[i].slot = i;
        }
        all[0].human = 1;
        return all;
    }

    // The cars come back in the order of `field`, not of their slots: an entry in slot 2 that
    // comes first is still cars[0]. A refused field leaves as an exception from start_cars().
    std::vector<Car> start(const std::vector<StartEntry>& field) const {
        std::vector<Car> cars;
        for (const CarImage& image : start_cars(race, field).images) {
            load_image(cars.emplace_back(), image.data());
        }
        return cars;
    }

    /// Metres from the start line, and to the right of the centre line.
    std::pair<double, double> place_of(const Car& car) const {
        // The course's z runs against the y of the cars' plane, hence the minus sign. The place is
        // that of the car's own position, which lies `body_front` behind its nose.
        const auto place = draft.layout.locate(to_host(car.pos.x), -to_host(car.pos.y));
        return {draft.layout.from_start_line(place.distance), place.lateral};
    }

    // The reason need only be a part of the message, but the exception must be a
    // std::runtime_error.
    void expect_refusal(const std::vector<StartEntry>& field, const char* why) const {
        EXPECT_THAT([&] { start(field); }, ThrowsMessage<std::runtime_error>(HasSubstr(why)));
    }

    data::CarDatabase database = sample::sample_database().load();
    ProgramData program = sample::load_sample_program(Program::ntsc_u);
    sample::CourseDraft draft;
    std::optional<CourseQuery> query;
    std::optional<CourseCollision> collision;
    AiCourse ai_course;
    StartRace race{.database = &database, .ai_course = &ai_course, .program = &program};
};

// A slot marks the nose, so the car's position plus its `body_front` is compared with it. Pit
// boxes are handed out backwards: slot 0 gets box 10 and slot 3 gets box 7.
TEST_F(RaceStart, CarsStandWithTheirNosesOnTheirSlots) {
    const std::vector<Car> cars = start(entries(4));
    for (int i = 0; i < 4; ++i) {
        const Car& car = cars[i];
        const auto slot = draft.layout.grid_slot(i);
        EXPECT_NEAR(place_of(car).first + to_host(car.p.body_front),
                    draft.layout.from_start_line(slot.distance), 0.01);
        EXPECT_NEAR(place_of(car).second, slot.lateral, 0.01);
        EXPECT_CLOSE(car.pos.z, to_host(car.p.cog_height), 0.01);
        EXPECT_THAT((std::array<int, 3>{car.rank, car.laps, car.pit_box}),
                    ElementsAre(i + 1, 0, 10 - i));
        EXPECT_EQ(car.control, i == 0 ? kControlPad : kControlAi);
    }
    EXPECT_THAT((std::array{cars[0].ai.line, cars[1].ai.line, cars[2].ai.line}),
                ElementsAre(line::player, line::right_lane, line::left_lane));
}

// Each case sets every field of `race` that another case changes, so their order does not matter.
// A start 30000 m behind the line is held to 20 m less than a lap, which comes out 20 m past the
// line with no lap counted. The pace car at 73 km/h covers 20.28 m in a second and stands 20 whole
// metres ahead of -100, at -80. With a battle gap of -70 the first car drops back to -70 and the
// second stands at -10.
TEST_F(RaceStart, EachModeHasItsOwnPlaceAndSpeed) {
    const struct {
        Conductor mode;
        int kmh, distance, gap, car;
        double at, speed;
    } cases[] = {
        {Conductor::time_trial, 90, -200, 0, 0, -200, 25},
        {Conductor::licence, 0, 120, 0, 0, 120, 0},
        {Conductor::licence, 36, -30000, 0, 0, 20, 10},
        {Conductor::licence_pace_car, 73, -100, 0, 1, -80, 73 / 3.6},
        {Conductor::battle_split, 0, 0, 5, 1, -20, 0},
        {Conductor::battle_split, 0, 0, -70, 0, -70, 0},
        {Conductor::battle_split, 0, 0, -70, 1, -10, 0},
        {Conductor::free_practice, 0, 0, 0, 1, -500, 120 / 3.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(conductor_name(c.mode));
        race.mode = c.mode;
        race.config[config_at::kRunUp] = c.kmh;
        store_le<std::int16_t>(race.config, config_at::kStartDistance, c.distance);
        race.battle_gap = c.gap;
        const Car car = start(entries(2))[c.car];
        EXPECT_NEAR(place_of(car).first, c.at, 0.3);
        EXPECT_CLOSE(car.speed, c.speed, 1e-3);
        // The lap counts from the distance asked for, not from where the car ends up: the start
        // asked for at -30000 stands past the line and still has 0 laps.
        EXPECT_EQ(car.laps, c.distance > 0);
    }
}

// With no run-up in the event's settings, the start is found from the racing line: 5 m before the
// corner that is piece 9 of the layout. The metre of tolerance leaves room for the start being a
// whole number of metres. The second car becomes a ghost.
TEST_F(RaceStart, ATimeTrialRunsUpFromBeforeTheLastSlowCorner) {
    race.mode = Conductor::time_trial;
    const std::vector<Car> cars = start(entries(2));
    const double corner = draft.layout.from_start_line(draft.layout.pieces()[9].start);
    EXPECT_NEAR(place_of(cars[0]).first, corner - 5, 1);
    EXPECT_EQ(cars[0].speed, cars[0].ai.v_next);
    EXPECT_EQ(cars[0].driver_kind, kDriverDriveOn);
    EXPECT_EQ(cars[1].ghost, 1);
}

TEST_F(RaceStart, RollingAndFlyingStarts) {
    race.start_type = kStartRolling;
    std::vector<Car> cars = start(entries(3));
    EXPECT_EQ(cars[0].ai_hold, 300);
    EXPECT_CLOSE(cars[2].speed, 80 / 3.6, 1e-3);

    // `race.program` points at this member, so the assignment alone switches the rules; the course
    // is not loaded again. The run-up begins at -120 and the second car stands 14 m ahead of that,
    // at -106. The order is turned round: the last entry has rank 1.
    program = sample::load_sample_program(Program::vexlin1);
    race.config[config_at::kRunUp] = 100;
    store_le<std::int16_t>(race.config, config_at::kStartDistance, -120);
    cars = start(entries(3));
    EXPECT_NEAR(place_of(cars[1]).first, -106, 0.1);
    EXPECT_NEAR(place_of(cars[1]).second, -2.5, 0.01);
    EXPECT_EQ(cars[2].rank, 1);
}

// The slots are given in reverse, so that the rank of 3 is seen to come from the first car's slot
// and not from its place in the field.
TEST_F(RaceStart, FreePracticeBeginsInThePitBox) {
    race.mode = Conductor::free_practice;
    race.pits = 1;
    std::vector<StartEntry> field = entries(3);
    field[0].slot = 2;
    field[2].slot = 0;
    field[1].practice_time = 61000;
    const std::vector<Car> cars = start(field);
    EXPECT_NEAR(place_of(cars[0]).first, 48.5, 0.01);
    EXPECT_THAT((std::array<int, 4>{cars[0].driver_kind, cars[0].hold, cars[0].x535, cars[0].rank}),
                ElementsAre(kDriverPitStop, 120, kCarInPitLane, 3));
    EXPECT_EQ(cars[1].best_lap, 61000u);

    // Slots 2, 1 and 1: one is taken twice and slot 0 is left empty.
    field[2].slot = 1;
    expect_refusal(field, "free practice's grid slots must be 0 .. cars - 1");
}

// The course has eight slots of its own, so a ninth car is refused until a made grid is asked for.
// Slot 8 is measured against slot 7, which checks the join between the two grids as well. Odd
// slots must lie over 2 m to the right of the slot before and even ones as far to the left. Only
// the newer grid gives car 8 the same pit box as car 1.
TEST_F(RaceStart, MadeGridsContinueBothColumnsRoundTheLastCorner) {
    expect_refusal(entries(9), "a grid slot outside the grid");
    for (const GridKind kind : {kMadeGrid, kOlderMadeGrid}) {
        race.grid_kind = kind;
        const std::vector<Car> cars = start(entries(32));
        for (int i = 8; i < 32; ++i) {
            SCOPED_TRACE(testing::Message() << "kind " << int{kind} << ", slot " << i);
            const auto [distance, lateral] = place_of(cars[i]);
            EXPECT_NEAR(place_of(cars[i - 1]).first - distance, 8, 1);
            EXPECT_LT(std::abs(lateral), 6);
            EXPECT_GT((lateral - place_of(cars[i - 1]).second) * (i % 2 ? 1 : -1), 2);
        }
        EXPECT_EQ(cars[8].pit_box == cars[1].pit_box, kind == kMadeGrid);
    }
}

// The wall is put 1 m to the left of where the slot stands when free, which is within the 1.3 m
// that a car reaches to its side, so the slot has to move right. The free offset must be taken
// before the draft is changed and loaded.
TEST_F(RaceStart, AMadeSlotKeepsClearOfAWallAhead) {
    const auto offset = [&] {
        Placement place;
        EXPECT_TRUE(made_grid_slot(race, 8, place));
        return draft.layout.locate(to_host(place.x), -to_host(place.y)).lateral;
    };
    const double free = offset();
    // The cells of the old grid list the wall points that are replaced here. Without a grid, walls
    // are heeded without being listed in cells.
    draft.road.wall_grid = {};
    draft.road.wall_points = {{draft.layout.at(-55, free - 1), 2},
                              {draft.layout.at(-45, free - 1), 0xFFFE}};
    load_course();
    EXPECT_GT(offset(), free + 0.3);
}

// The newer grid serves as the control: both grids stand within half a metre of each other, and
// the newer one must move for the wall, which proves that the wall is in the way. Only then does
// it mean something that the older slot stays equal in every value.
TEST_F(RaceStart, TheOlderMadeGridHeedsTheGroundAndNeverTheWalls) {
    const auto place = [&] {
        Placement made;
        EXPECT_TRUE(older_made_grid_slot(race, 8, made));
        return made;
    };
    const auto newer_lateral = [&] {
        Placement made;
        EXPECT_TRUE(made_grid_slot(race, 8, made));
        return draft.layout.locate(to_host(made.x), -to_host(made.y)).lateral;
    };
    const Placement free = place();
    const double lateral = draft.layout.locate(to_host(free.x), -to_host(free.y)).lateral;
    const double newer_free = newer_lateral();
    draft.road.wall_grid = {};
    draft.road.wall_points = {{draft.layout.at(-55, newer_free - 1), 2},
                              {draft.layout.at(-45, newer_free - 1), 0xFFFE}};
    load_course();
    EXPECT_NEAR(lateral, newer_free, 0.5) << "both stand by the wall";
    ASSERT_GT(newer_lateral(), newer_free + 0.3) << "a wall that the newer grid keeps clear of";
    const Placement walled = place();
    EXPECT_EQ(walled.x, free.x);
    EXPECT_EQ(walled.y, free.y);
    EXPECT_EQ(walled.heading, free.heading);
}

// A course of one slot has no columns to follow: the older grid lines its made slots up along the
// middle of the road.
TEST_F(RaceStart, TheOlderMadeGridOfASingleSlotStandsInTheMiddleOfTheRoad) {
    // One slot is left to the course, so the made ones begin at slot 1.
    draft.road.grid_slots.resize(1);
    load_course();
    for (int slot = 1; slot < 4; ++slot) {
        Placement made;
        ASSERT_TRUE(older_made_grid_slot(race, slot, made));
        const double lateral = draft.layout.locate(to_host(made.x), -to_host(made.y)).lateral;
        EXPECT_NEAR(lateral, 0, 0.5) << "slot " << slot;
    }
}

// Behind a course's grid whose rows lie 24 m apart, the made slots go on 8 m apart, not 12.
TEST_F(RaceStart, MadeSlotsBehindAWideGridLieAtMostEightMetresApart) {
    // Slot i moves back by 4i metres, so neighbours go from 8 to 12 m apart and rows, two slots
    // each, from 16 to 24 m. The gaps measured below are between made slots only, from slot 8 on.
    for (std::size_t i = 0; i < draft.road.grid_slots.size(); ++i) {
        const auto slot = draft.layout.grid_slot(static_cast<int>(i));
        const double wider = slot.distance - 4.0 * static_cast<double>(i);
        draft.road.grid_slots[i].position = draft.layout.ground(wider, slot.lateral);
    }
    load_course();
    const auto distance_of = [&](int slot) {
        Placement place;
        EXPECT_TRUE(made_grid_slot(race, slot, place));
        const auto at = draft.layout.locate(to_host(place.x), -to_host(place.y));
        return draft.layout.from_start_line(at.distance);
    };
    for (int slot = 9; slot < 12; ++slot) {
        EXPECT_NEAR(distance_of(slot - 1) - distance_of(slot), 8, 0.5) << "slot " << slot;
    }
}

// Slot 3 is one past the last of three cars. The second field holds slots 0, 0 and 2, all in range
// but with one taken twice.
TEST_F(RaceStart, FreePracticeRefusesASlotBeyondTheFieldOrTakenTwice) {
    race.mode = Conductor::free_practice;
    race.pits = 1;
    std::vector<StartEntry> field = entries(3);
    field[0].slot = 3;
    expect_refusal(field, "free practice's grid slots must be 0 .. cars - 1");
    field[0].slot = 0;
    field[1].slot = 0;
    expect_refusal(field, "free practice's grid slots must be 0 .. cars - 1");
}

TEST_F(RaceStart, APitStartNeedsABoxBetweenTheStopLinesLandmarks) {
    // Three landmarks at each end of the stop line; the boxes lie between them.
    constexpr std::size_t kLandmarks = 3;
    race.mode = Conductor::free_practice;
    race.pits = 1;
    std::vector<AiPoint>& stops = ai_course.lines[line::stops];
    // Makes sure that the resizing below only shortens the line; growing it would add blank
    // points.
    ASSERT_GT(stops.size(), 2 * kLandmarks + 1);
    // The first car's box is the fourth point from the end. Of four points that is index 0, which
    // is accepted; of three there is none, and the start is refused.
    stops.resize(kLandmarks + 1);
    EXPECT_EQ(start(entries(1))[0].driver_kind, kDriverPitStop);
    stops.resize(kLandmarks);
    expect_refusal(entries(1), "the course's stop line has no pit box for the car");
}

// A car leaving its pit box starts half a metre past it, along the box's heading. At this heading
// the multiplier, given the half first, takes a unit off the sine and the cosine.
TEST_F(RaceStart, APitStartIsHalfAMetrePastTheBox) {
    constexpr std::size_t kLandmarks = 3;
    race.pits = 1;
    std::vector<AiPoint>& stops = ai_course.lines[line::stops];
    AiPoint& box = stops[stops.size() - 1 - kLandmarks];
    // With the box at the origin, the place is the half-metre step itself and no addition can
    // round it. The step is minus half the sine across and half the cosine along. Both expected
    // values are one unit smaller than with the operands the other way round, so swapping the
    // factors fails here.
    box.x = box.z = ee::kZero;
    box.heading = ee::bits(0x3F059EB6);
    const Placement place = pit_start_place(race, 0);
    EXPECT_EQ(place.x.bits, 0xBE7F4518u);
    EXPECT_EQ(place.y.bits, 0x3EDDE9B1u);
    EXPECT_EQ(place.heading.bits, box.heading.bits);
}

// Seven points are three landmarks, one box at index 3 and three landmarks. The numbers still
// count down from there, so the second car gets 2.
TEST_F(RaceStart, AMadeGridWithOnePitBoxGivesItToTheFirstCar) {
    constexpr int kLandmarks = 3;
    race.grid_kind = kMadeGrid;
    ai_course.lines[line::stops].resize(2 * kLandmarks + 1);
    const std::vector<Car> cars = start(entries(3));
    EXPECT_EQ(cars[0].pit_box, kLandmarks);
    EXPECT_EQ(cars[1].pit_box, kLandmarks - 1);
}

TEST_F(RaceStart, ASteeringWheelOfAnUnknownKindCountsAsTheFirst) {
    std::vector<StartEntry> field = entries(1);
    // Kinds 0 to 4 are known and kept; -1, 5 and 9 lie outside on either side and give 0.
    for (const int wheel : {-1, 0, 1, 4, 5, 9}) {
        field[0].wheel_steering = wheel;
        EXPECT_EQ(start(field)[0].wheel_type, wheel >= 0 && wheel <= 4 ? wheel : 0) << wheel;
    }
}

TEST_F(RaceStart, AnUnknownKindOfCourseTakesTheOrdinaryDriverFigures) {
    const auto bytes_of = [&](std::uint8_t category) {
        race.course_category = category;
        // Comparing raw bytes covers the whole set of figures without naming its fields. The cast
        // compiles only while DriverFigures is trivially copyable.
        return std::bit_cast<std::array<std::uint8_t, sizeof(DriverFigures)>>(driver_set(race, 0));
    };
    EXPECT_EQ(bytes_of(kDirtCourse + 1), bytes_of(0));
    EXPECT_EQ(bytes_of(255), bytes_of(0));
}

/// Folds the bits of every value of a place into `digest`, as FNV-1a does bytes.
std::uint64_t folded(std::uint64_t digest, const Placement& place) {
    // Each value goes in as one 32-bit word, and the order counts: adding, dropping or moving a
    // value here changes every stored digest.
    for (const std::uint32_t bits : {static_cast<std::uint32_t>(place.segment), place.x.bits,
                                     place.y.bits, place.height.bits, place.heading.bits}) {
        digest = (digest ^ bits) * 0x100'0000'01B3;
    }
    return digest;
}

// Every slot that a made grid adds, of both kinds, on three courses, to the bit. The digests are of
// the places this code makes today (a failure prints the new one); a change of any constant or
// limit of the grids moves a slot.
TEST_F(RaceStart, MadeGridSlotsStandWhereTheyStoodToTheBit) {
    struct Case {
        const char* course;
        GridKind kind;
        std::uint64_t digest;
    };
    for (const Case& c : {Case{"crestpark", kMadeGrid, 0x55bc'82a9'a0ad'2c6a},
                          Case{"crestpark", kOlderMadeGrid, 0x094d'7567'b1e6'3b3a},
                          Case{"harbour", kMadeGrid, 0x1f25'9526'6aab'58f3},
                          Case{"harbour", kOlderMadeGrid, 0xbef3'de6c'9daa'b6a5},
                          Case{"islanddirt", kMadeGrid, 0xd586'4bfc'48ef'6fdc},
                          Case{"islanddirt", kOlderMadeGrid, 0x0325'78e6'3950'ea69}}) {
        // The fixture's course is replaced for each case, and the digest starts afresh, so the
        // cases do not depend on each other. The slots begin at 8, the first beyond the courses'
        // own.
        draft = sample::CourseDraft(sample::sample_course(c.course));
        load_course();
        std::uint64_t digest = 0xCBF2'9CE4'8422'2325;
        for (int slot = 8; slot < kMaxCars; ++slot) {
            Placement place;
            const auto make = c.kind == kMadeGrid ? made_grid_slot : older_made_grid_slot;
            ASSERT_TRUE(make(race, slot, place)) << c.course << ", slot " << slot;
            digest = folded(digest, place);
        }
        EXPECT_EQ(digest, c.digest)
            << c.course << ", kind " << int{c.kind} << ": " << std::hex << digest;
    }
}

// Where the racing line's own distances run a tenth short of the road's, a slot's first estimate
// from the checkpoints lies well off abeam, and the made grid measures each course slot again
// along the line until it is: every slot made, to the bit, from a grid measured twice over.
TEST_F(RaceStart, AMadeGridMeasuresTheCoursesSlotsAbeamAlongALineOfItsOwnDistances) {
    // The lines are changed in place after loading, and another load_course() would undo it. A
    // point 1000 m along now claims to lie at 900 m, while the road and its checkpoints keep their
    // distances.
    for (AiPoint& point : ai_course.lines[line::racing]) {
        point.distance = point.distance * ee::bits(0x3F666666);  // 0.9
    }
    std::uint64_t digest = 0xCBF2'9CE4'8422'2325;
    for (int slot = 8; slot < kMaxCars; ++slot) {
        Placement place;
        ASSERT_TRUE(made_grid_slot(race, slot, place)) << "slot " << slot;
        digest = folded(digest, place);
    }
    EXPECT_EQ(digest, 0xefbf'920c'b9bd'32abu) << std::hex << digest;
}

// The expected values repeat the additions in the same arithmetic, so they carry the same rounding
// and can be compared by bits. The lap itself wraps to zero, the value one unit below it stays,
// and -5 becomes the lap less 5. A lap of zero length cannot be wrapped into and returns false.
TEST_F(RaceStart, ADistanceIsWrappedIntoTheLapFromEitherSide) {
    const ee::F lap = query->length;
    struct Case {
        ee::F distance, wrapped;
    };
    for (const Case& c :
         {Case{ee::kZero, ee::kZero}, Case{ee::bits(lap.bits - 1), ee::bits(lap.bits - 1)},
          Case{lap, lap - lap}, Case{lap + ee::F(5), lap + ee::F(5) - lap},
          Case{ee::F(-5), ee::F(-5) + lap}, Case{-lap, -lap + lap}}) {
        ee::F distance = c.distance;
        EXPECT_TRUE(wrap_into_lap(distance, lap)) << ee::to_host(c.distance);
        EXPECT_EQ(distance.bits, c.wrapped.bits) << ee::to_host(c.distance);
    }
    ee::F anywhere = ee::F(12);
    EXPECT_FALSE(wrap_into_lap(anywhere, ee::kZero));
}

// The limit is the lap less 20 m, with the sign of the distance asked for. The value returned is
// that sign, with zero counted as positive.
TEST_F(RaceStart, APlaceOnTheLineStaysTwentyMetresShortOfALapEitherWay) {
    const ee::F limit = query->length - ee::F(20);
    struct Case {
        int distance;
        ee::F at;
        int side;
    };
    for (const Case& c : {Case{5000, limit, 1}, Case{-5000, -limit, -1}, Case{100, ee::F(100), 1},
                          Case{0, ee::kZero, 1}, Case{-1, ee::F(-1), -1}}) {
        Placement placed, expected;
        EXPECT_EQ(place_on_line(race, c.distance, placed, line::racing), c.side) << c.distance;
        ASSERT_TRUE(line_position(race, line::racing, c.at, expected));
        EXPECT_EQ(std::tuple(placed.x.bits, placed.y.bits, placed.heading.bits),
                  std::tuple(expected.x.bits, expected.y.bits, expected.heading.bits))
            << c.distance;
    }
}

TEST_F(RaceStart, CopesWithCoursesThatLackLinesOrLength) {
    // The length goes first, while the lines are still there, so that the failure is due to the
    // length alone. It stays zero for the rest of the test.
    draft.road.length = 0;
    load_course();
    Placement place;
    EXPECT_FALSE(line_position(race, line::racing, F(-100), place));

    draft.ai_lines = {};
    load_course();
    // A time trial falls back on the car's grid slot, about 8 m before the line, whereas a
    // single-player field of two is refused without a line, and free practice without a pit box.
    race.mode = Conductor::time_trial;
    EXPECT_NEAR(place_of(start(entries(1))[0]).first, -8, 1);
    race.mode = Conductor::single_player;
    expect_refusal(entries(2), "race start: the course has no line");
    race.mode = Conductor::free_practice;
    expect_refusal(entries(1), "the course's stop line has no pit box for the car");
}

// A time trial on a course without lines starts from its grid slot instead, and a slot past the
// start line is on its first lap already.
TEST_F(RaceStart, AStartThatFindsNoLineCountsTheLapOfItsGridSlot) {
    // Takes effect with the first load inside `laps_from`. The layout is not changed by moving the
    // slot, so its lateral place can be read afresh on each call.
    draft.ai_lines = {};
    race.mode = Conductor::time_trial;
    const auto laps_from = [&](double distance) {
        const auto slot = draft.layout.grid_slot(0);
        draft.road.grid_slots[0].position = draft.layout.ground(distance, slot.lateral);
        load_course();
        return start(entries(1))[0].laps;
    };
    EXPECT_EQ(laps_from(draft.layout.grid_slot(0).distance), 0);
    EXPECT_EQ(laps_from(20), 1);
}

// A course without a grid of its own has nothing to make a grid from: its cars take the slots
// that its road block holds all the same.
TEST_F(RaceStart, AMadeGridOnACourseWithoutSlotsTakesTheRoadBlocksOwn) {
    draft.road.grid_slots.clear();
    load_course();
    for (const GridKind kind : {kMadeGrid, kOlderMadeGrid}) {
        race.grid_kind = kind;
        const std::vector<Car> made = start(entries(3));
        // Both runs share `race`, so the kind is switched back to the course's grid to get the
        // places to compare with.
        race.grid_kind = kCourseGrid;
        const std::vector<Car> own = start(entries(3));
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].pos.x.bits, own[i].pos.x.bits)
                << "kind " << int{kind} << ", car " << i;
            EXPECT_EQ(made[i].pos.y.bits, own[i].pos.y.bits)
                << "kind " << int{kind} << ", car " << i;
        }
    }
}

TEST_F(RaceStart, AnElectricModCarNeedsItsOwnMotor) {
    // The torque is rounded to hundredths, 80.126 to 80.13, and the power turned into whole watts,
    // 12.3456 kW to 12346.
    database.add_mod_car(
        {.label = kCar, .electric = true, .regen_torque_nm = 80.126f, .regen_kw = 12.3456f});
    Equipment equipment = entries(1)[0].equipment;
    const ElectricDrive drive = electric_drive(&database, equipment);
    EXPECT_EQ(drive.electric_torque, f(80.13));
    EXPECT_EQ(drive.electric_power, F(12346));
    // Any engine but the car's own switches the electric drive off; one number further is enough.
    ++equipment.fitted(data::TableId::engine);
    EXPECT_EQ(electric_drive(&database, equipment).electric, 0);
}

class HillStart : public RaceStart {
protected:
    HillStart() : RaceStart("harbour") {}
};

TEST_F(HillStart, ACarLeansWithTheRoad) {
    // Puts a car at rest in the middle of a piece of the road. A distance past the line makes the
    // licence start there instead of on the grid. The setting holds 16 bits, so fractions of a
    // metre are dropped.
    const auto car_on = [&](const sample::CourseLayout::Piece& piece) {
        race.mode = Conductor::licence;
        store_le<std::int16_t>(race.config, config_at::kStartDistance,
                               piece.start + piece.length / 2);
        return start(entries(1))[0];
    };
    // The expected pitch is about 0.058 and the roll, 7 degrees in radians, about 0.122. Both hold
    // for the middle of their pieces, where `car_on` puts the car.
    EXPECT_CLOSE(car_on(draft.layout.pieces()[2]).ground_pitch, 1.5 * 5 / 130, 0.002);
    EXPECT_CLOSE(car_on(draft.layout.pieces()[9]).roll, 7 * 3.1416 / 180, 0.002);
}

}  // namespace
}  // namespace trov::sim::exact
