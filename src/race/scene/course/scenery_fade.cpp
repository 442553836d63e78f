/*
 * Fades scenery groups in and out as the visibility list changes. A group's alpha moves towards 1
 * while it is listed and towards 0 afterwards, and the group is then sorted into `full` or one of
 * fifteen partial levels. `fading_` holds groups that left the list before reaching zero. The last
 * list is remembered by address, so it must stay alive and unchanged until the next update.
 */
#include "race/scene/course/scenery_fade.h"

#include <algorithm>

#include "core/maths/numeric.h"

namespace trov::race {
namespace {

constexpr float kFadeSeconds = 0.6f;
constexpr float kCutDistance = 20;
constexpr int kSteps = 16;

}  // namespace

void SceneryFade::update(const Groups* visible, Vec3 eye, float dt) {
    // `all` still has the last update's value here. After drawing everything there are no alphas
    // to fade from, so the change is immediate, as it is after a jump of 20 or more.
    const bool snap = all || length(eye - last_eye_) >= kCutDistance;
    last_eye_ = eye;
    full.clear();
    levels.resize(kSteps - 1);
    for (int k = 0; k < kSteps - 1; ++k) {
        levels[k].value = static_cast<float>(k + 1) / kSteps;
        levels[k].groups.clear();
    }

    all = !visible;
    if (all) {
        previous_ = nullptr;
        alpha_.clear();
        marks_.clear();
        fading_.clear();
        return;
    }
    // Compares the new list with `previous_`, so it must run before that is replaced.
    start_fading_out(*visible);
    previous_ = visible;
    make_room(alpha_.size());

    // A `dt` of 0.06 moves an alpha by 0.1. A step of 1 completes any fade at once.
    const float step = snap ? 1 : std::max(0.0f, dt) / kFadeSeconds;
    for (const std::uint16_t group : *visible) {
        alpha_[group] = std::min(alpha_[group] + step, 1.0f);
        draw_at_alpha(group);
    }
    for (const std::uint16_t group : fading_) {
        alpha_[group] = std::max(alpha_[group] - step, 0.0f);
        draw_at_alpha(group);
    }
    std::erase_if(fading_, [this](std::uint16_t group) { return alpha_[group] == 0; });
}

// Room for every group in each list, so that a fade that reaches more groups than any frame before
// allocates nothing.
void SceneryFade::make_room(std::size_t groups) {
    full.reserve(groups);
    fading_.reserve(groups);
    for (Group& level : levels) {
        level.groups.reserve(groups);
    }
}

void SceneryFade::start_fading_out(const Groups& visible) {
    if (!visible.empty()) {
        // A list of groups 2 and 9 needs 10 entries; new ones start at 0.
        alpha_.resize(std::max<std::size_t>(alpha_.size(), std::ranges::max(visible) + 1));
        marks_.resize(alpha_.size());
    }
    for (const std::uint16_t group : visible) {
        marks_[group] = 1;
    }
    // A group that returns stops fading out but keeps its alpha, and rises from there.
    std::erase_if(fading_, [this](std::uint16_t group) { return marks_[group]; });
    if (previous_ && previous_ != &visible) {
        for (const std::uint16_t group : *previous_) {
            // A duplicate entry would be stepped and drawn twice.
            if (!marks_[group] && alpha_[group] > 0 && !std::ranges::count(fading_, group)) {
                fading_.push_back(group);
            }
        }
    }
    for (const std::uint16_t group : visible) {
        // Leaves `marks_` all zero for the next call.
        marks_[group] = 0;
    }
}

void SceneryFade::draw_at_alpha(std::uint16_t group) {
    // Rounds to the nearest sixteenth: 0.5 gives 8, the level whose value is 0.5. Below 1/32
    // nothing is drawn, and from 31/32 the group counts as full.
    const int sixteenths = saturate_cast(kSteps * alpha_[group] + 0.5f);
    if (sixteenths >= kSteps) {
        full.push_back(group);
    } else if (sixteenths > 0) {
        levels[sixteenths - 1].groups.push_back(group);
    }
}

}  // namespace trov::race
