/*
 * Cuts the text into trimmed, non-empty steps once, then hands them out from `next_` on, with
 * `wait_` holding back the rest.
 */
#include "app/loop/script/frame_steps.h"

#include <algorithm>
#include <optional>

#include "core/maths/numeric.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::string_view kWait = "wait";

/// The frames of "wait:n", or nothing for another step.
std::optional<int> wait_frames(std::string_view step) {
    // A bare "wait" counts as a wait of 0 frames, but "waiting" is another step.
    if (!step.starts_with(kWait) || (step.size() > kWait.size() && step[kWait.size()] != ':')) {
        return std::nullopt;
    }
    // The `min` keeps `substr` within a bare "wait", where it would throw.
    const std::string_view count = trim(step.substr(std::min(step.size(), kWait.size() + 1)));
    return saturate_cast<int>(parse_double(count).value_or(0));
}

}  // namespace

FrameSteps::FrameSteps(std::string_view text) {
    for (const std::string_view step : split(text, ';')) {
        if (!trim(step).empty()) {
            steps_.emplace_back(trim(step));
        }
    }
}

std::vector<std::string> FrameSteps::this_frame() {
    std::vector<std::string> due;
    while (next_ < steps_.size()) {
        // After "wait:2" this same frame takes one off and stops, the next takes the other, and
        // the one after runs the following step.
        if (wait_ > 0) {
            --wait_;
            break;
        }
        const std::string& step = steps_[next_++];
        if (const std::optional<int> frames = wait_frames(step)) {
            wait_ = *frames;
        } else {
            due.push_back(step);
        }
    }
    return due;
}

}  // namespace trov
