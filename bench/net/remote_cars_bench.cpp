// An online race's main thread, frame by frame: each remote player's newest state is taken, the
// car is predicted by its shadow race and posed, and then the field steps. The remote machines'
// own races are played beforehand, so only this machine's share is timed.

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "race/track/race_track.h"
#include "sample/cars/database.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/program/program.h"
#include "sim/field/exact_services.h"
#include "sim/field/field_config.h"
#include "sim/field/race_field.h"
#include "sim/field/remote/car_sync.h"
#include "sim/field/remote/remote_car.h"
#include "sim/program/pad_frame.h"
#include "sim/program/program_data.h"
#include "sim/race/exact_race.h"

namespace trov::race {
namespace {

constexpr int kRemotes = 3;
constexpr int kFrames = 1800;  // half a minute at 60 frames a second
constexpr const char* kCourse = "kartbay";
constexpr const char* kCars[kRemotes] = {"arden_wren_01", "arden_lark_00", "arden_coupe_99"};
/// States arrive this many frames after their machine made them, as over a 100 ms link.
constexpr std::size_t kLate = 6;

net::PadInput throttle_pad(int steer) {
    sim::exact::PadFrame frame;
    frame.flags = sim::exact::PadFrame::kAnalogThrottle;
    frame.throttle = sim::exact::PadFrame::kFullScale;
    frame.steer = static_cast<std::int16_t>(steer);
    net::PadInput input;
    std::memcpy(input.bytes.data(), &frame, sizeof frame);
    return input;
}

sim::exact::PadFrame frame_of(const net::PadInput& input) {
    sim::exact::PadFrame frame;
    std::memcpy(&frame, input.bytes.data(), sizeof frame);
    return frame;
}

/// A race on the kart loop: the player and three remote players.
struct OnlineField {
    OnlineField() {
        config.options.program = std::make_shared<const sim::exact::ProgramData>(
            sample::load_sample_program(sim::Program::ntsc_u));
        config.options.course_file = course;
        config.options.course_name = kCourse;
        config.options.laps = 3;
        config.options.player.car.label = "arden_coupe_99";
        config.max_opponents = 0;
        for (int i = 0; i < kRemotes; ++i) {
            config.remotes.push_back({.name = kCars[i], .slot = i + 1, .car = {.label = kCars[i]}});
        }
        field = RaceField::create(*track, database, config, nullptr);
    }

    data::CarDatabase database = sample::sample_database().load();
    std::shared_ptr<const Bytes> course =
        std::make_shared<const Bytes>(sample::CourseDraft(sample::sample_course(kCourse)).write());
    Vfs vfs{nullptr};
    std::unique_ptr<RaceTrack> track = make_track(vfs, *course, kCourse);
    FieldConfig config;
    std::unique_ptr<RaceField> field;
};

/// The states each remote machine sends, one a frame, from its own race of its car.
std::vector<std::array<net::CarSnapshot, kRemotes>> remote_states(const RaceField& field,
                                                                  const net::CarEntry& entry) {
    std::vector<std::unique_ptr<sim::exact::ExactRace>> sources;
    for (int i = 0; i < kRemotes; ++i) {
        sources.push_back(exact_shadow(field, i, entry));
        sources.back()->set_start_count(0);
    }
    std::vector<std::array<net::CarSnapshot, kRemotes>> states(kFrames);
    for (std::uint32_t frame = 0; frame < kFrames; ++frame) {
        for (int i = 0; i < kRemotes; ++i) {
            const net::PadInput pad = throttle_pad(200 * (i + 1));
            const sim::exact::PadFrame step = frame_of(pad);
            sources[i]->step(std::span(&step, 1));
            net::CarSnapshot snapshot = make_snapshot(sources[i]->cars.front(), entry, frame + 1,
                                                      (frame + 1) / 60.0, 0, &pad, 1, false);
            complete_snapshot(snapshot);
            states[frame][i] = snapshot;
        }
    }
    return states;
}

void OnlineRaceFrameWithThreeRemoteCars(benchmark::State& state) {
    OnlineField online;
    if (!online.field) {
        state.SkipWithError("no field");
        return;
    }
    RaceField& field = *online.field;
    const net::CarEntry entry{0, 0, true, true, 0, 0};
    const auto states = remote_states(field, entry);
    std::array<RemoteCar, kRemotes> remotes;
    for (int i = 0; i < kRemotes; ++i) {
        remotes[i].attach(exact_shadow(field, i, entry), entry, true);
    }
    sim::ControlInputs inputs;
    inputs.throttle = 1;
    const double dt = 1.0 / field.tick_hz();
    std::size_t frame = 0;
    for (auto _ : state) {
        const double now = (frame + 1) / 60.0;
        for (int i = 0; i < kRemotes; ++i) {
            if (frame >= kLate) {
                remotes[i].receive(states[frame - kLate][i], now);
            }
            field.online().set_pose(i, remotes[i].predict(now + dt));
        }
        field.player().step(inputs, dt);
        ++frame;
    }
    state.counters["remote_cars"] = kRemotes;
}
BENCHMARK(OnlineRaceFrameWithThreeRemoteCars)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trov::race
