// The running export's progress panel.

#include <algorithm>
#include <cstdio>

#include "app/ui/ui.h"
#include "race/screen/capture/export/video_export.h"

namespace trov::race_screen {

void VideoExport::draw(Ui& ui, std::uint64_t now_ns) const {
    // The panel leaves 20 free on each side of a narrow canvas and is at most 360 wide: on 640 it
    // starts at 320 - 180 = 140.
    const float d = std::min(ui.width - 40, 360.0f);
    const float x = ui.width / 2 - d / 2;
    const float y = ui.height - 90;
    ui.fill(x, y, d, 74, {0, 0, 0, 180});
    ui.text(x + 10, y + 8, "VIDEO EXPORT", colors::kAccent);
    char line[160];
    std::snprintf(line, sizeof line, "%s %dx%d  %.0f fps  %d deg  x%d", mp4_ ? "MP4" : "PNG",
                  width(), height(), fps_, shutter_, samples_);
    ui.text(x + 110, y + 8, line, colors::kText);
    // The share stays at 0 when no frames are expected, which avoids a division by zero, and is
    // capped at 1 so that the bar can't run past its track.
    const double share =
        frames_total_ > 0 ? std::min(double(frames_written_) / frames_total_, 1.0) : 0.0;
    std::snprintf(line, sizeof line, "Frame %u / %u  (%.1f%%)", frames_written_, frames_total_,
                  100 * share);
    ui.text(x + 10, y + 26, line, colors::kText);
    const double elapsed = static_cast<double>(now_ns - start_ns_) / 1e9;
    std::string remaining = "Time remaining: ";
    // The estimate waits for five frames, as the first few say little about the pace. Ten frames
    // in 20 s with 90 left give 20 / 10 * 90 = 180 s, shown as 3:00.
    if (frames_written_ >= 5) {
        const double left = std::max<double>(double(frames_total_) - frames_written_, 0);
        remaining += clock_text(elapsed / frames_written_ * left);
    } else {
        remaining += "estimating";
    }
    remaining += "   (" + clock_text(elapsed) + " so far)";
    ui.text(x + 10, y + 42, remaining, colors::kText);
    ui.fill(x + 10, y + 60, d - 20, 6, {60, 60, 60, 220});
    ui.fill(x + 10, y + 60, (d - 20) * static_cast<float>(share), 6, colors::kAccent);
    // The thin lower bar shows the samples gathered for the frame in progress; it is empty when no
    // counter is connected.
    const int held = accumulated ? accumulated() : 0;
    const float sampled = static_cast<float>(std::min(samples_, held)) / std::max(samples_, 1);
    ui.fill(x + 10, y + 68, (d - 20) * sampled, 2, colors::kText);
    ui.text_right(x + d - 10, y + 8, "{Circle} cancel", colors::kText);
}

}  // namespace trov::race_screen
