// Where the picture goes, which field is on show, and the player's report.

#include <cmath>
#include <cstdio>

#include "video/player/movie_player.h"

namespace trov::video {
namespace {

// With these ratios the usual console sizes come out at 4/3: 640x512 at 25 fps gives 1.25 * 16/15,
// and 640x448 at 29.97 fps gives 10/7 * 14/15.
constexpr double kPalPixelAspect = 16.0 / 15.0;
constexpr double kNtscPixelAspect = 14.0 / 15.0;

}  // namespace

double movie_display_aspect(const MovieInfo& info) {
    if (info.width <= 0 || info.height <= 0) {
        return 4.0 / 3.0;
    }
    const double pixel = std::abs(info.fps - 25.0) < 0.5 ? kPalPixelAspect : kNtscPixelAspect;
    return static_cast<double>(info.width) / info.height * pixel;
}

// The result is the step to add for this frame. With dt at 1/60 s, an offset of 0.05 s moves by
// about 0.0033 s and one of 0.02 s by only 0.00017 s; the cap of 1.0 keeps a long frame from
// overshooting the sound.
double audio_clock_correction(double offset, double dt) {
    if (std::abs(offset) > 0.1) {
        return offset;
    }
    const double k = std::abs(offset) > 0.03 ? 0.25 : 2.0;
    return offset * std::min(dt / k, 1.0);
}

bool MoviePlayer::second_field() const {
    if (!two_fields()) {
        return false;
    }
    const double half_period = info_.fps > 0.0 ? 0.5 / info_.fps : 1.0 / 60.0;
    // The 2 ms allowance lets a slightly early frame count: at 25 fps the second field begins 18
    // ms after the picture's time, not 20.
    return clock_seconds_ + 0.002 - shown_time_ >= half_period;
}

void MoviePlayer::picture_rects(const SDL_FRect& destination, SDL_FRect& source,
                                SDL_FRect& out) const {
    const auto width = static_cast<float>(texture_width_);
    const auto h = static_cast<float>(texture_height_);
    source = {0.0f, 0.0f, width, h};
    out = destination;
    if (!two_fields() || texture_height_ < 4) {
        return;
    }
    const bool second = second_field();
    // Here each half of the texture is used whole and fills the entire destination, without the
    // inset and shift below.
    if (shown_two_fields_) {
        source = {0.0f, second ? h / 2 : 0.0f, width, h / 2};
        return;
    }
    // A raw picture: the first field above, the second below. The quarter-row inset keeps the
    // filter from reading the other field; the second field sits half a field line lower.
    source = {0.0f, (second ? h / 2 : 0.0f) + 0.25f, width, h / 2 - 0.5f};
    // One texture row in destination units. With 448 rows drawn 896 high it is 2, so either field
    // is 894 high and stays inside the destination.
    const float row = destination.h / h;
    out = {destination.x, destination.y + (second ? row : 0.0f), destination.w,
           destination.h - row};
}

SDL_FRect MoviePlayer::fit_4_3(float x, float y, float w, float h) const {
    const auto aspect = static_cast<float>(movie_display_aspect(info_));
    float fitted_w = w;
    float fitted_h = w / aspect;
    // In a 1920x1080 area a 4/3 movie would need 1440 rows at full width, so the height decides:
    // 1440x1080, placed 240 in from the left.
    if (w / aspect > h) {
        fitted_w = h * aspect;
        fitted_h = h;
    }
    return {x + (w - fitted_w) / 2, y + (h - fitted_h) / 2, fitted_w, fitted_h};
}

std::string MoviePlayer::summary() const {
    const PlayerStats s = stats();
    std::string suffix;
    if (s.uses_audio_clock) {
        suffix = ", A/V within " + std::to_string(std::lround(s.av_drift_ms_max)) + " ms";
        if (s.resyncs != 0) {
            suffix += " (" + std::to_string(s.resyncs) + (s.resyncs == 1 ? " jump" : " jumps") +
                      " back in sync after a stall)";
        }
    }
    char line[256];
    std::snprintf(line, sizeof line,
                  "%dx%d %.2f fps%s, %.2f s: %llu frames shown, %llu dropped, %s clock%s",
                  info_.width, info_.height, info_.fps, two_fields_ ? " (2 fields/frame)" : "",
                  clock_seconds_, static_cast<unsigned long long>(s.shown),
                  static_cast<unsigned long long>(s.dropped), s.uses_audio_clock ? "audio" : "wall",
                  suffix.c_str());
    return line;
}

}  // namespace trov::video
