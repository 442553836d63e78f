/*
 * Spreads as many samples over each shown frame as its time budget allows. `begin_frame` sets the
 * deadline and the shutter span, then the host alternates `next`, which places a sample, with
 * `more`, which takes its measured cost and says whether to go on. That cost feeds the next plan,
 * so the expected total shifts while the frame is being drawn. How late one frame starts after
 * another adjusts the reserve held back from later deadlines.
 */
#include "race/screen/capture/film/film_picture.h"

#include <algorithm>
#include <cmath>

#include "core/text/strings.h"

namespace trov::race_screen {
namespace {

constexpr int kDefaultFps = 30;
constexpr double kNanosPerMs = 1e6;
constexpr double kFirstReserveMs = 3;
constexpr double kLeastReserveMs = 2;
constexpr double kMostReserveMs = 20;
constexpr double kLateAfterMs = 1;
constexpr double kOverrunSmoothing = 0.15;
constexpr double kCostSmoothing = 0.2;
constexpr float kLongestSpan = 8;
constexpr const char* kSettings[] = {"448p", "720p"};
constexpr std::string_view kItemTexts[] = {"Replay picture: Film 448p",
                                           "Replay picture: Film 720p"};
constexpr std::string_view kStandardItemText = "Replay picture: Standard";

}  // namespace

std::optional<int> FilmPicture::mode_of(std::string_view setting) {
    for (int mode = 0; mode < 2; ++mode) {
        if (equals_ignore_case(setting, kSettings[mode])) {
            return mode;
        }
    }
    return std::nullopt;
}

// Indexes the table unchecked, so a mode must be 0 or 1.
const char* FilmPicture::setting_of(std::optional<int> mode) {
    return mode ? kSettings[*mode] : "off";
}

std::string_view FilmPicture::item_text(std::optional<int> mode) {
    return mode ? kItemTexts[*mode] : kStandardItemText;
}

FilmPicture::FilmPicture(int mode) {
    restart(mode);
}

// The smoothed sample cost is kept, so the first plan after a restart already has an estimate.
void FilmPicture::restart(int mode) {
    mode_ = std::clamp(mode, 0, 1);
    has_previous_ = false;
    frame_start_ = 0;
    reserve_ms_ = kFirstReserveMs;
    overrun_ms_ = 0;
}

void FilmPicture::sync(std::uint64_t now_ns) {
    sync_time_ = now_ns;
}

void FilmPicture::adapt_budget(std::uint64_t now_ns, double frame_ms) {
    if (frame_start_ == 0) {
        return;
    }
    const double elapsed = static_cast<double>(now_ns - frame_start_) / kNanosPerMs;
    // A gap of over two frames, such as a pause, says nothing about the sampling cost and is left
    // out.
    if (elapsed > 2 * frame_ms) {
        return;
    }
    // At 30 fps a gap of 43.3 ms is 10 ms late, under the cap of 11.1; the smoothed overrun rises
    // from 0 to 1.5, which is above 1, so the reserve grows from 3 to 3.5 ms.
    const double late = std::min(std::max(elapsed - frame_ms, 0.0), frame_ms / 3);
    overrun_ms_ += (late - overrun_ms_) * kOverrunSmoothing;
    if (overrun_ms_ > kLateAfterMs) {
        reserve_ms_ = std::min(reserve_ms_ + 0.5, kMostReserveMs);
    } else {
        reserve_ms_ = std::max(reserve_ms_ - 0.25, kLeastReserveMs);
    }
}

int FilmPicture::begin_frame(std::uint64_t now_ns, int frame_cap, double frame_time, float leftover,
                             const Camera& current) {
    const int fps = frame_cap > 0 ? frame_cap : kDefaultFps;
    const double frame_ms = 1000.0 / fps;
    adapt_budget(now_ns, frame_ms);
    frame_start_ = now_ns;
    // Time already spent since `sync` counts against the budget; an unset or later sync time falls
    // back to now.
    const std::uint64_t base = sync_time_ != 0 && sync_time_ <= now_ns ? sync_time_ : now_ns;
    deadline_ = base + static_cast<std::uint64_t>((frame_ms - reserve_ms_) * kNanosPerMs);
    samples_ = 0;
    weight_ = 0;
    // The first frame has no span and so no blur; replay time that runs backwards also gives 0.
    span_ = has_previous_
                ? std::clamp(static_cast<float>(frame_time - previous_time_), 0.0f, kLongestSpan)
                : 0.0f;
    from_camera_ = has_previous_ ? last_camera_ : current;
    to_camera_ = current;
    last_camera_ = current;
    previous_time_ = frame_time;
    // Sample times count in ticks from the newest one: a leftover of 0.25 closes the shutter at
    // -0.75.
    close_ = leftover - 1;
    env_ok_ = false;
    finished_ = false;
    has_previous_ = true;
    return kMostSamples;
}

int FilmPicture::planned_total(int taken, std::uint64_t now_ns) {
    // Returning here also keeps the lower bound of the last clamp at or below 64.
    if (taken == kMostSamples - 1) {
        finished_ = true;
        return kMostSamples;
    }
    const double left =
        (static_cast<double>(deadline_) - static_cast<double>(now_ns)) / kNanosPerMs;
    // The last sample is declared before it is drawn, so that `next` can give it all the remaining
    // weight. `taken > 2` holds this off until the fourth sample.
    finished_ = left <= 2 * sample_ms_ && taken > 2;
    if (finished_) {
        return taken + 1;
    }
    int extra = kMostSamples;
    if (sample_ms_ > 0) {
        // With 10 taken, 20 ms left and 2 ms a sample, 9 more fit after this one, for a total of
        // 20.
        extra = static_cast<int>(std::floor(left / sample_ms_ - 1));
    }
    extra = std::clamp(extra, 1, kMostSamples);
    const int total = taken + 1 + extra;
    return std::clamp(total, std::max(taken, 2) + 2, kMostSamples);
}

FilmPicture::Request FilmPicture::next(std::uint64_t now_ns) {
    const int taken = samples_;
    ++samples_;
    if (taken >= kMostSamples) {
        return {};
    }
    const int total = planned_total(taken, now_ns);
    // Shares the uncovered part of the shutter equally among the samples still planned, so a
    // changed plan leaves no gap; the final sample takes all that is left.
    const double step = (1 - weight_) / (total - taken);
    const double middle = weight_ + step / 2;
    weight_ += step;
    const race::PhotoShutter shutter{close_ - span_, close_};
    race::PhotoSample sample = race::photo_sample(taken, kMostSamples, shutter);
    // Replaces the time from the fixed 64-sample pattern with the middle of this sample's own
    // slice.
    sample.time = (close_ - span_) + span_ * static_cast<float>(middle);
    return {Request::Status::draw_sample, sample};
}

FilmPicture::Camera FilmPicture::camera_at(const race::PhotoSample& sample) const {
    // The span test also guards the division below.
    if (!(span_ > 0) || race::photo_camera_cut(from_camera_.eye, from_camera_.view, to_camera_.eye,
                                               to_camera_.view)) {
        return to_camera_;
    }
    // With a span of 2 closing at -0.75, a sample at -1.75 gives 0.5, halfway between the cameras.
    const float u = std::clamp((sample.time - close_) / span_ + 1, 0.0f, 1.0f);
    const race::PhotoView between = race::photo_view_between(from_camera_.eye, from_camera_.view,
                                                             to_camera_.eye, to_camera_.view, u);
    return {between.eye, between.view, from_camera_.fov + (to_camera_.fov - from_camera_.fov) * u};
}

float FilmPicture::draw_fraction(const race::PhotoSample& sample) {
    return std::clamp(sample.time + 1, 0.0f, 1.0f);
}

bool FilmPicture::env_cube_due() const {
    // `next` has already counted the sample, so the remainder is 1 at the first, fifth and ninth.
    return samples_ % 4 == 1 || !env_ok_;
}

bool FilmPicture::more(double sample_ms) {
    // Zero means nothing measured yet, so the first cost is taken whole; later ones move it by a
    // fifth, 2 ms then 3 ms giving 2.2.
    sample_ms_ =
        sample_ms_ == 0 ? sample_ms : sample_ms_ + (sample_ms - sample_ms_) * kCostSmoothing;
    return !finished_;
}

}  // namespace trov::race_screen
