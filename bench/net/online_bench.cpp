// Online play: every car's state is encoded and decoded many times a second, a frame's flush may
// carry a window of 32 reliable messages, and a car's physics digest is made whenever a player
// changes car.

#include <benchmark/benchmark.h>

#include <netinet/in.h>

#include "data/database/car_database.h"
#include "game/online/car/online_car_build.h"
#include "game/online/digest/online_car_here.h"
#include "net/session/session.h"
#include "net/wire/car_snapshot.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"
#include "sample/cars/database.h"
#include "sample/program/program.h"
#include "sim/program/program_data.h"

namespace trov {
namespace {

net::CarSnapshot busy_snapshot() {
    net::CarSnapshot s;
    s.sequence = 1234;
    s.motion.pos = {0x41200000, 0xC1200000, 0x3F800000};
    s.motion.rim_speed = {300, 300, 301, 302};
    s.input_count = 3;
    s.inputs[0].set_channel(6, 4096);
    s.inputs[1] = s.inputs[0];
    s.inputs[2].set_channel(8, 2048);
    return s;
}

void SnapshotCodec(benchmark::State& state) {
    const net::CarSnapshot s = busy_snapshot();
    net::CarSnapshot back;
    for (auto _ : state) {
        net::Writer writer;
        net::write_snapshot(writer, s);
        net::Reader reader(writer.view());
        benchmark::DoNotOptimize(net::read_snapshot(reader, back));
    }
}
BENCHMARK(SnapshotCodec);

/// A host and one client on loopback: each round the host queues 32 settings messages and flushes
/// them in one poll, which the client reads and acknowledges.
void FlushOf32Messages(benchmark::State& state) {
    double clock = 1'000'000;
    net::Session::set_advertise_lan(false);
    net::Session host([&] { return clock; }, false);
    net::Session client([&] { return clock; }, false);
    host.host(0, "host", "car", 0);
    client.join("127.0.0.1:" + std::to_string(host.local_port()), "client", "car", 0);
    for (int i = 0; i < 10; ++i) {
        client.poll();
        host.poll();
    }
    net::Settings settings;
    for (auto _ : state) {
        for (int i = 0; i < 32; ++i) {
            settings.ghost_ms = static_cast<std::uint16_t>(i);
            host.set_settings(settings);
        }
        clock += 1;
        host.poll();
        client.poll();
        host.poll();
    }
}
BENCHMARK(FlushOf32Messages);

void OnlineCarDigest(benchmark::State& state) {
    const data::CarDatabase database = sample::sample_database().load();
    const sim::exact::ProgramData program = sample::load_sample_program(sim::Program::ntsc_u);
    const game::OnlineCar car = game::online_car_from_db(database, database.cars.front().label, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::online_car_digest(database, program, car));
    }
}
BENCHMARK(OnlineCarDigest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trov
