#include <benchmark/benchmark.h>

#include "race/camera/camera_rig.h"
#include "race/screen/capture/export/video_export.h"
#include "race/screen/capture/photo_race.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

/// The main thread's share of a video export, a sample at a time: the sample's moment and camera,
/// and after every 16th the finished picture handed to the PNG writer (whose thread compresses
/// it, the producer waiting for room as an export does). The 3D view's drawing is not in it.
void ExportSample(benchmark::State& state) {
    const test::TempDir dir;
    race_screen::ExportPlan plan;
    plan.base_path = dir.path("video");
    plan.settings.mp4 = false;
    plan.settings.height = static_cast<int>(state.range(0));
    plan.settings.sound = false;
    plan.replay_ticks = 1'000'000;
    std::vector<std::string> toasts;
    std::unique_ptr<race_screen::VideoExport> video = race_screen::VideoExport::open(plan, toasts);
    const std::size_t pixels = static_cast<std::size_t>(video->width()) * video->height();
    const std::vector<std::uint32_t> picture(pixels, 0xff405060u);
    int held = 0;
    video->read_picture = [&](std::vector<std::uint32_t>& out, int& w, int& h) {
        out = picture;
        w = video->width();
        h = video->height();
        return true;
    };
    video->accumulated = [&held] { return held; };
    video->begin({}, 0);
    race::CameraRig camera;
    sim::VehicleState drawn;
    const sim::VehicleState previous;
    const race_screen::CaptureRace race{
        .camera = camera, .drawn_state = drawn, .previous_state = previous};
    for (auto _ : state) {
        if (video->frame_ready()) {
            video->next({.playing = true});
            held = 0;
        }
        const race_screen::SampleRequest next = video->request(race, held);
        video->begin_sample(race, next.sample);
        ++held;
        video->end_sample(race);
    }
    video->finish(true);
}
BENCHMARK(ExportSample)->Arg(480)->Arg(1080)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace trov
