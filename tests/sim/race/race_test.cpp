// Whole races on the sample courses.

#include <gmock/gmock.h>

#include <array>
#include <numeric>

#include "core/maths/numeric.h"
#include "sim/ai/driver_state.h"
#include "sim/car/axes.h"
#include "tests/sim/race/running_race.h"
#include "tests/support/allocations/allocation_count.h"

namespace trov::sim::exact {
namespace {

using Kind = RaceEvent::Kind;

struct Field {
    const char* name;
    const char* course;
    bool mirrored;
    int cars;
    int laps;
};

class WholeRace : public testing::TestWithParam<Field> {};

void expect_sound_result(const ExactRace& race, int laps) {
    std::vector<int> ranks;
    for (const Car& car : race.cars) {
        const std::vector<std::uint32_t>& times = race.flow.entries[car.index].lap_times;
        EXPECT_EQ(std::accumulate(times.begin(), times.end(), 0u), car.x530);
        EXPECT_EQ(race.order[car.rank - 1], car.index);
        EXPECT_GE(car.x530, race.cars[race.order[0]].x530);
        EXPECT_EQ(times.size(), static_cast<std::size_t>(laps));
    }
}

TEST_P(WholeRace, EveryCarFinishesOnTheRoadWithoutAllocating) {
    const Field& field = GetParam();
    const sample::CourseSpec& course = sample::sample_course(field.course);
    RaceSetup setup =
        sample::race_setup("ANST0001", field.mirrored ? mirrored(course) : course, field.cars);
    setup.laps = field.laps;
    ExactRace race(setup);
    race.start_countdown();

    int finishes = 0;
    std::size_t allocations = 0;
    for (int tick = 0; finishes < field.cars; ++tick) {
        ASSERT_LT(tick, (field.laps + 1) * 120 * 60);
        const std::size_t before = test::allocation_count();
        race.step({});
        allocations += tick > 600 ? test::allocation_count() - before : 0;
        finishes += std::ranges::count(race.events, Kind::finished, &RaceEvent::kind);
        for (const Car& car : race.cars) {
            ASSERT_EQ(car.lap_base, 0);
            ASSERT_EQ(std::ranges::count(car.g, 0, &Ground::miss), 4) << "tick " << tick;
        }
    }
    EXPECT_EQ(allocations, 0u);
    expect_sound_result(race, field.laps);
}

INSTANTIATE_TEST_SUITE_P(Sample, WholeRace,
                         testing::Values(Field{"Six", "crestpark", false, 6, 3},
                                         Field{"Mirrored", "crestpark", true, 6, 3},
                                         Field{"ThirtyTwo", "crestpark", false, 32, 3},
                                         Field{"Wet", "harbour", false, 6, 1},
                                         Field{"Dirt", "islanddirt", false, 6, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(ExactRace, LoneCarHoldsItsLineAndRepeatsItsLaps) {
    RunningRace race(crestpark("ANST0001", 1));
    const Car& car = race.cars[0];
    float furthest = 0;
    race.run_until(300, [&] {
        EXPECT_EQ(car.ai.state, 0);
        EXPECT_TRUE(race.contacts.hits.empty());
        if (car.laps > 1) {
            const auto [dx, dy] = race.to_line(car, line::racing);
            furthest = std::max(furthest, std::hypot(dx, dy));
        }
        return car.finished || testing::Test::HasFailure();
    });
    EXPECT_LT(furthest, 2);
    const std::vector<std::uint32_t>& laps = race.flow.entries[0].lap_times;
    ASSERT_EQ(laps.size(), 3u);
    EXPECT_NEAR(laps[1], laps[2], laps[1] / 100);
    EXPECT_EQ(race.flow.entries[0].best_lap_time, std::min(laps[1], laps[2]));
    EXPECT_EQ(race.count(Kind::sector), 6);
}

TEST(ExactRace, FourSecondStartHoldsTheCarsFor240Steps) {
    RunningRace race(crestpark("ANST0001", 2));
    const Vec3 slot = race.cars[0].pos;
    race.run_until(10, [&] { return race.count(Kind::run_started) > 0; });
    EXPECT_EQ(race.ticks, 240);
    EXPECT_EQ(race.flow.clock, 50u);
    EXPECT_NEAR(ee::to_host(race.cars[0].pos.x - slot.x), 0, 0.05);
    EXPECT_NEAR(ee::to_host(race.cars[0].pos.y - slot.y), 0, 0.05);
}

TEST(ExactRace, CarTurnedRoundRecoversAndLaps) {
    RaceSetup setup = crestpark("ANST0001", 1);
    setup.laps = 1;
    RunningRace race(setup);
    Car& car = race.cars[0];
    car.heading += ee::from_host(kPi);
    body_axes(car);
    race.run_until(200, [&] { return car.finished; });
}

TEST(ExactRace, WornTyresAreChangedInThePits) {
    RaceSetup setup = crestpark("ECR0001", 1);
    setup.laps = 0;
    RunningRace race(setup);
    const Car& car = race.cars[0];
    std::vector<int> tasks = {kDriverOwn};
    ee::F wear_at_entry;
    race.run_until(1200, [&] {
        if (car.driver_kind != tasks.back()) {
            tasks.push_back(car.driver_kind);
            wear_at_entry = tasks.size() == 2 ? car.w[0].wear : wear_at_entry;
        }
        return tasks.size() == 5;
    });
    EXPECT_THAT(tasks, testing::ElementsAre(kDriverOwn, kDriverPitEntry, kDriverPitStop,
                                            kDriverPitExit, kDriverOwn));
    EXPECT_TRUE(car.w[0].wear < wear_at_entry);
    EXPECT_EQ(race.count(Kind::notice), 2);
}

/// Car 1 as car 0 stands six metres further along its heading, standing still, held there from
/// now on; what it is held as.
Car stand_ahead_of_the_first(RunningRace& race) {
    Car obstacle = race.cars[0];
    obstacle.pos.x += obstacle.fwd.x * ee::F(6);
    obstacle.pos.y += obstacle.fwd.y * ee::F(6);
    obstacle.vel = {};
    race.set_posed(1, true);
    race.pose(1, obstacle);
    return obstacle;
}

TEST(ExactRace, CarsMeetInARaceAndPassThroughInATimeTrial) {
    for (const Conductor mode : {Conductor::single_player, Conductor::time_trial}) {
        RaceSetup setup = crestpark("ANST0001", 2);
        setup.mode = mode;
        RunningRace race(setup);
        race.run_until(20, [&] { return race.cars[0].speed > ee::F(10); });

        const Car obstacle = stand_ahead_of_the_first(race);
        bool met = false;
        race.run_until(2, [&, end = race.ticks + 40] {
            met |= !race.contacts.pair_contacts.empty();
            return race.ticks == end;
        });
        EXPECT_EQ(met, mode == Conductor::single_player);
        EXPECT_EQ(race.cars[1].pos.x.bits, obstacle.pos.x.bits);
    }
}

// A hit is felt at full strength at most, however hard: a car at over 70 km/h into one that
// stands still feels the most there is, and no more.
TEST(ExactRace, AHardHitIsFeltAtFullStrengthAndNoMore) {
    RunningRace race(crestpark("ANST0001", 2));
    race.run_until(30, [&] { return race.cars[0].speed > ee::F(20); });
    stand_ahead_of_the_first(race);
    ee::F strongest;
    race.run_until(2, [&, end = race.ticks + 40] {
        strongest = ee::max(strongest, race.cars[0].feedback);
        return race.ticks == end;
    });
    EXPECT_EQ(strongest.bits, ee::kOne.bits) << ee::to_host(strongest);
}

// The flow spares a car that touches another car or a wall the wrong-way warning: a car pressed
// against another counts as in contact, though it touches no wall.
TEST(ExactRace, ACarPressedAgainstAnotherIsInContactThoughItTouchesNoWall) {
    RunningRace race(crestpark("ANST0001", 2));
    race.run_until(20, [&] { return race.cars[0].speed > ee::F(10); });
    stand_ahead_of_the_first(race);
    int against_the_car = 0;
    race.run_until(2, [&, end = race.ticks + 40] {
        const bool on_a_car = !race.contacts.pair_contacts.empty() && race.contacts.wall[0] == 0;
        against_the_car += on_a_car && race.contacts.contact[0] == 1;
        EXPECT_TRUE(!on_a_car || race.contacts.contact[0] == 1) << "tick " << race.ticks;
        return race.ticks == end;
    });
    EXPECT_GT(against_the_car, 0);
}

// The collision knows who drives each car: on some programs a stuck car that its driver steers
// is turned free only when the pad drives it.
TEST(ExactRace, EachCarsBodyKnowsWhoDrivesIt) {
    RunningRace race(crestpark("ANST0001", 3));
    race.cars[0].control = kControlPad;
    race.cars[1].control = kControlPadAndAi;
    race.cars[2].control = kControlAi;
    race.step({&race.pad, 1});
    for (int car = 0; car < 3; ++car) {
        EXPECT_EQ(race.contacts.bodies[car].control, race.cars[car].control) << "car " << car;
    }
}

// An online race hands each pair's impulse to the peer whose car was struck: it is as strong as
// the hit that the two cars feel, of which 15,000 N s is a full one.
TEST(ExactRace, APairsImpulseIsAsStrongAsTheHitItsCarsFeel) {
    constexpr float kFullHit = 15000;
    RunningRace race(crestpark("ANST0001", 2));
    race.run_until(20, [&] { return race.cars[0].speed > ee::F(10); });
    stand_ahead_of_the_first(race);
    int contacts = 0;
    race.run_until(2, [&, end = race.ticks + 40] {
        for (const PairContact& contact : race.contacts.pair_contacts) {
            const auto felt = std::ranges::find_if(race.contacts.hits, [&](const Hit& hit) {
                return hit.kind == Hit::kCar && hit.car == contact.first;
            });
            if (felt == race.contacts.hits.end()) {
                ADD_FAILURE() << "car " << contact.first << " feels no hit of its contact";
                continue;
            }
            const float strength = ee::to_host(felt->value) * kFullHit;
            EXPECT_NEAR(std::hypot(contact.impulse_x, contact.impulse_y), strength,
                        0.001f * strength)
                << "impulse " << contact.impulse_x << ", " << contact.impulse_y;
            ++contacts;
        }
        return race.ticks == end;
    });
    EXPECT_GT(contacts, 0);
}

// A snapshot may come from a file and hold another car's outline: a body restored from it takes
// the outline of the car it is restored to, built afresh from that car's own figures.
TEST(ExactRace, ARestoredBodyTakesTheOutlineOfItsOwnCar) {
    RunningRace race(crestpark("ANST0001", 2));
    Snapshot snapshot;
    race.contacts.save_body(0, snapshot);
    for (collide::exact::SavedCorner& corner : snapshot.body) {
        corner.point.x = corner.point.x + ee::F(3);
        corner.point.y = corner.point.y - ee::F(2);
    }
    Car& car = race.cars[0];
    car.p.body_front = car.p.body_front + ee::from_host(0.5f);
    race.restore_body(0, snapshot);

    Contacts fresh;
    fresh.build_bodies(race.cars, *race.course->collision);
    for (int i = 0; i < collide::exact::kCorners; ++i) {
        EXPECT_EQ(race.contacts.bodies[0].points[i].x.bits, fresh.bodies[0].points[i].x.bits) << i;
        EXPECT_EQ(race.contacts.bodies[0].points[i].y.bits, fresh.bodies[0].points[i].y.bits) << i;
    }
}

TEST(ExactRace, RefusesWhatCannotBeRaced) {
    const auto error_of = [](const RaceSetup& setup) -> std::string {
        try {
            ExactRace race(setup);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return {};
    };
    EXPECT_EQ(error_of({}),
              "ExactRace: the setup needs the program's tables, the cars and the course");
    EXPECT_EQ(error_of(crestpark("ANST0001", 33)), "ExactRace: a race has 1 to 32 cars");

    RaceSetup setup = crestpark("ANST0001", 1);
    const_cast<RaceCourse&>(*setup.course).env0.resize(2323);
    EXPECT_EQ(error_of(setup), "course: the Env0 block is too short for the tyre effects");
    setup.tyre_effects = 0;
    EXPECT_EQ(error_of(setup), "");
}

// The program's surface tables have sixteen rows: a road of any material past them is refused
// when the course loads, so that no wheel on it reads beyond the tables.
TEST(ExactRace, ACourseWhoseRoadHasAMaterialPastTheSurfaceTablesIsRefused) {
    for (const int material : {0, 15, 16, 17, 31, 32, 255}) {
        sample::CourseSpec spec = sample::sample_course("crestpark");
        spec.verge = static_cast<sample::RoadMaterial>(material);
        std::string error;
        try {
            const RaceSetup setup = sample::race_setup("ANST0001", spec, 1);
            EXPECT_NE(setup.course, nullptr);
        } catch (const std::runtime_error& refused) {
            error = refused.what();
        }
        EXPECT_EQ(error,
                  material < 16 ? "" : "course: a road material past the program's surface tables")
            << "material " << material;
    }
}

// A computer's driver is told which end of its car met a wall in the last tick: backing up, it
// gives up once its tail is against a wall; recovering, it backs up once its nose is.
TEST(ExactRace, AComputersDriverKnowsWhichEndOfItsCarMetAWall) {
    const struct {
        std::uint8_t state;
        bool front, rear;
        std::uint8_t next;
    } cases[] = {
        {kAiBackingUp, false, false, kAiBackingUp},  {kAiBackingUp, true, false, kAiBackingUp},
        {kAiBackingUp, false, true, kAiRecovering},  {kAiRecovering, false, false, kAiRecovering},
        {kAiRecovering, false, true, kAiRecovering}, {kAiRecovering, true, false, kAiBackingUp},
    };
    for (const auto& c : cases) {
        RunningRace race(crestpark("ANST0001", 2));
        Car& car = race.cars[1];
        race.run_until(20, [&] { return car.speed > ee::F(5); });
        car.heading += ee::from_host(70 * kPi / 180);
        body_axes(car);
        car.ai.state = c.state;
        race.contacts.bodies[1].hit_front = c.front ? 1 : 0;
        race.contacts.bodies[1].hit_rear = c.rear ? 1 : 0;
        race.step({&race.pad, 1});
        EXPECT_EQ(car.ai.state, c.next)
            << "state " << int{c.state} << ", front " << c.front << ", rear " << c.rear;
    }
}

// A race that the computer has driven for the player goes on for three seconds past the
// player's finish, and then says that it is over.
TEST(ExactRace, ARaceDrivenForThePlayerRunsOnThreeSecondsPastItsFinish) {
    RaceSetup setup = crestpark("ANST0001", 2);
    sample::put_player_first(setup);
    setup.player_driver = kPlayerByAi;
    setup.laps = 1;
    RunningRace race(setup);
    int finished_at = -1;
    race.run_until(200, [&] {
        const auto finish = std::ranges::find_if(race.events, [](const RaceEvent& event) {
            return event.kind == Kind::finished && event.car == 0;
        });
        if (finish != race.events.end()) {
            finished_at = race.ticks - 1;
        }
        return race.count(Kind::run_on_over) > 0;
    });
    ASSERT_GE(finished_at, 0);
    EXPECT_EQ(race.ticks - 1 - finished_at, 3 * 60);
    EXPECT_EQ(race.count(Kind::run_on_over), 1);
}

TEST(ExactRace, SnapshotFromAFileCannotPointOutsideTheRace) {
    RunningRace race(crestpark("ANST0001", 2));
    const auto walls = static_cast<std::int32_t>(race.course->collision->wall_count());
    const auto bodies = static_cast<std::int32_t>(race.contacts.bodies.size());
    const auto corners = static_cast<std::int32_t>(collide::exact::kCorners);
    struct Hold {
        std::int32_t wall, body, edge;
        std::uint32_t kept;  ///< the flags left of a corner held by both
    };
    // Each field at its last place in the race and at its first beyond it, either way.
    constexpr std::uint32_t kBoth = collide::exact::Point::kOnWall | collide::exact::Point::kOnBody;
    const std::array<Hold, 8> holds{{
        {walls - 1, bodies - 1, corners - 1, kBoth},
        {0, 0, 0, kBoth},
        {walls, 0, 0, collide::exact::Point::kOnBody},
        {-1, 0, 0, collide::exact::Point::kOnBody},
        {0, bodies, 0, collide::exact::Point::kOnWall},
        {0, -1, 0, collide::exact::Point::kOnWall},
        {0, 0, corners, collide::exact::Point::kOnWall},
        {1 << 28, 1 << 28, -1, 0},
    }};
    for (const Hold& hold : holds) {
        Snapshot snapshot;
        race.contacts.save_body(1, snapshot);
        for (collide::exact::SavedCorner& corner : snapshot.body) {
            corner.point.flags = kBoth;
            corner.hold.wall = hold.wall;
            corner.hold.contact_body = hold.body;
            corner.hold.contact_edge = hold.edge;
        }
        race.restore_body(1, snapshot);
        EXPECT_EQ(race.contacts.bodies[1].points[0].flags, hold.kept)
            << "wall " << hold.wall << ", body " << hold.body << ", edge " << hold.edge;
        // What a corner lets go of, it no longer points at, in this race or in a snapshot of it.
        const collide::exact::PointHold& kept = race.contacts.bodies[1].holds[0];
        const bool on_wall = hold.kept & collide::exact::Point::kOnWall;
        EXPECT_EQ(kept.wall, on_wall ? hold.wall : -1) << "wall " << hold.wall;
    }
    race.step({});
}

}  // namespace
}  // namespace trov::sim::exact
