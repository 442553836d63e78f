// The race's performance line: the frame time, the processor's share of drawing, what the main
// view drew and how many voices sound.

#include <algorithm>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/frame_clock.h"
#include "core/log.h"
#include "race/screen/race_screen.h"
#include "render/view3d.h"

namespace trov::race_screen {
namespace {

constexpr double kNsPerMs = 1e6;
constexpr double kMsPerSecond = 1000;
/// Keeps the frames a second finite for a frame that took no time.
constexpr double kLeastFrameMs = 0.01;

}  // namespace

void RaceScreen::count_drawn_frame(std::uint64_t views_began_ns) {
    if (mode.paused || frame_dt <= 0) {
        return;
    }
    const double draw_ms = static_cast<double>(frame_clock::now_ns() - views_began_ns) / kNsPerMs;
    perf.add(frame_dt * kMsPerSecond, draw_ms);
    log_perf(false);
}

void RaceScreen::log_perf(bool force) {
    if (!world.course_scene) {
        return;
    }
    const std::optional<race::PerfSums::Report> report = perf.take(force);
    if (!report) {
        return;
    }
    const render::FrameCounters counters =
        view.main ? view.main->counters() : render::FrameCounters{};
    const int voices = app_ && app_->audio ? app_->audio->mixer.active_voices() : 0;
    log_message(LogLevel::info,
                "Race perf [%s]: frame %.2f ms avg (%.0f fps), worst %.2f ms; scene draw (CPU) "
                "%.2f ms; %d meshes drawn, %d culled, %d draw calls, %zu triangles; %d voices",
                course_label.c_str(), report->frame_ms,
                kMsPerSecond / std::max(report->frame_ms, kLeastFrameMs), report->worst_ms,
                report->draw_ms, static_cast<int>(counters.meshes_drawn),
                static_cast<int>(counters.meshes_culled), static_cast<int>(counters.draw_calls),
                counters.triangles, voices);
}

}  // namespace trov::race_screen
