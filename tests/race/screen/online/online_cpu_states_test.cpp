/*
 * Runs a host with one CPU car and a client over a test network, and checks the car states that
 * reach the client. The setup has an order to keep: the settings name the CPU car before its
 * record is given, the race is loaded and started on both sides, and the host race completes the
 * field's configuration before the field is created from it. Each tick then advances the session
 * clock, steps the field, lets the host race send, and settles the network, so that the client can
 * be read straight afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car/online_car_record.h"
#include "pad/control_inputs.h"
#include "race/clock/fixed_step.h"
#include "race/screen/online/online_race.h"
#include "race/track/race_track.h"
#include "sample/cars/database.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/program/program.h"
#include "sim/field/field_config.h"
#include "sim/field/race_field.h"
#include "sim/field/race_vehicle.h"
#include "sim/field/remote/car_sync.h"
#include "sim/field/remote/plausibility.h"
#include "sim/program/program_data.h"
#include "tests/net/session/session_harness.h"
#include "tests/race/screen/online/two_player_lobby.h"

namespace trov::race_screen {
namespace {

// The session settings, the field, the track and the sample course must all name the same course,
// so they share this constant.
constexpr const char* kCourse = "crestpark";

/// A host racing one CPU car beside a client, over a real field on the sample course: what the
/// host sends of its CPU car is what the client sees of it.
class OnlineCpuStates : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::open_lobby(net, host, client, label(), label()));
        net::Settings settings;
        settings.course = kCourse;
        // One default entry makes CPU slot 0, the slot that set_cpu_car_info() fills below.
        settings.cpu_cars = {net::Settings::CpuCar{}};
        host.set_settings(settings);
        host.set_cpu_car_info(0, record());
        test::load_race(net, host, client, record());
        host.race().go(0);
        net.settle();
        host_race.attach(host);
        race::FieldConfig config;
        config.options.program = std::make_shared<const sim::exact::ProgramData>(
            sample::load_sample_program(sim::Program::ntsc_u));
        config.options.course_file = course;
        config.options.course_name = kCourse;
        config.options.laps = 2;
        config.options.player.car.label = label();
        // Must come before create(), which builds the field from this configuration.
        host_race.configure(config, database, kCourse);
        // Of the two cars beside the host's player, the first is driven here and the second is
        // not. The test relies on this when it takes net_ids[0] as the CPU car.
        ASSERT_EQ(host_race.state().local_cpu, std::vector<bool>({true, false}));
        std::string error;
        field = race::RaceField::create(*track, database, config, &error);
        ASSERT_TRUE(field) << error;
    }

    std::string label() const { return database.cars.front().label; }

    Bytes record() const {
        return game::encode_online_car(game::online_car_from_db(database, label(), 0));
    }

    /// One host tick, on the session clock too, then what reached the client.
    void tick() {
        net.clock.advance(1000.0 / 60);
        // The field moves first, so that after_step() sends the state of this tick and not of the
        // one before.
        field->player().step(throttle, step.step);
        host_race.after_step({.field = field.get(), .track = track.get(), .fixed_step = &step});
        net.settle();
    }

    // Members are built in this order: the track needs the course bytes and the vfs, and both
    // sessions belong to net.
    data::CarDatabase database = sample::sample_database().load();
    std::shared_ptr<const Bytes> course =
        std::make_shared<const Bytes>(sample::CourseDraft(sample::sample_course(kCourse)).write());
    Vfs vfs{nullptr};
    std::unique_ptr<race::RaceTrack> track = race::make_track(vfs, *course, kCourse);
    test::TestNet net;
    net::Session& host = net.add();
    net::Session& client = net.add();
    OnlineRace host_race;
    std::unique_ptr<race::RaceField> field;
    race::FixedStep step;
    sim::ControlInputs throttle{.throttle = 1};
};

TEST_F(OnlineCpuStates, ACpuCarsStatesCountTicksAsEveryCarsDo) {
    const std::uint8_t cpu = static_cast<std::uint8_t>(host_race.state().net_ids[0]);
    std::vector<net::CarSnapshot> seen;
    // 720 ticks, or 12 seconds of racing.
    for (int i = 0; i < 60 * 12; ++i) {
        tick();
        const net::RaceExchange::Remote* remote = client.race().remote(cpu);
        // The client's latest state stays in place between arrivals, so a state is kept only when
        // its sequence changes. There is none until the first one arrives.
        if (remote != nullptr &&
            (seen.empty() || remote->snapshot.sequence != seen.back().sequence)) {
            seen.push_back(remote->snapshot);
            race::complete_snapshot(seen.back());
        }
    }
    // Every 15th state is half a second on, so states come about every other tick and 720 ticks
    // give some 360.
    ASSERT_GT(seen.size(), 300u);
    // Skips states from before the race clock runs, where the sequence may rise while seconds
    // stays at 0.
    const net::CarSnapshot& first =
        *std::ranges::find_if(seen, [](const net::CarSnapshot& s) { return s.seconds > 0; });
    const net::CarSnapshot& last = seen.back();
    // A car standing still would pass the jump check below without proving anything.
    EXPECT_GT(std::hypot(last.state.velocity.x, last.state.velocity.z), 10.0f);
    // A receiver reads a state's age from its sequence, one a tick, as for the players' cars.
    EXPECT_NEAR((last.sequence - first.sequence) / 60.0, last.seconds - first.seconds, 1e-3);

    // States taken half a second apart, as after a slow frame, are no jump along the track.
    race::Plausibility check;
    check.top_speed = 150;
    for (std::size_t i = 0; i < seen.size(); i += 15) {
        EXPECT_FALSE(check.on_state(seen[i], false)) << "at " << seen[i].seconds << " s";
    }
}

}  // namespace
}  // namespace trov::race_screen
