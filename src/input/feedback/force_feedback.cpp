/*
 * Routes a device's frame to its trigger effects when it has a gamepad handle, or otherwise to its
 * wheel forces. The `active` flag ties the calls together: the first `apply` after a stop passes
 * `first` on, so that the trigger or wheel state starts afresh, and a stop releases just the
 * devices that were driven. Switching the feedback off in the settings takes the same path as a
 * stop.
 */
#include "input/feedback/force_feedback.h"

#include <algorithm>
#include <utility>

namespace trov {

ForceFeedback::~ForceFeedback() {
    // An empty list matches no id, so each device still active is released before the map goes.
    stop_others({});
}

void ForceFeedback::apply(std::uint32_t id, SDL_Gamepad* gamepad, SDL_Joystick* joystick,
                          PedalTriggers pedals, const ForceFeedbackState& state, double time) {
    Dev& dev = devices[id];
    dev.gamepad = gamepad;
    if (!config_.enabled) {
        stop(dev);
        return;
    }
    const bool first = !std::exchange(dev.active, true);
    if (gamepad) {
        dev.triggers.apply(gamepad, pedals, state, config_, time, first);
    } else if (config_.wheel) {
        apply_wheel(dev, joystick, state, time, first);
    }
}

void ForceFeedback::apply_wheel(Dev& dev, SDL_Joystick* joystick, const ForceFeedbackState& state,
                                double time, bool first) {
    // The haptic is tried once per entry, whether or not it opens; a new attempt needs `forget`
    // first.
    const bool opening = !std::exchange(dev.haptic_tried, true);
    if (opening) {
        if (std::unique_ptr<Haptic> haptic = open_haptic(joystick)) {
            dev.wheel.emplace(std::move(haptic), time);
        }
    }
    if (dev.wheel) {
        // A wheel made in this very call has just started its effects and clocks, so it is not
        // told to do so again.
        dev.wheel->apply(state, config_, time, first && !opening);
    }
}

void ForceFeedback::stop(Dev& dev) {
    if (!std::exchange(dev.active, false)) {
        return;
    }
    if (dev.gamepad) {
        dev.triggers.release(dev.gamepad);
    }
    if (dev.wheel) {
        dev.wheel->release();
    }
}

void ForceFeedback::stop(std::uint32_t id) {
    if (const auto found = devices.find(id); found != devices.end()) {
        stop(found->second);
    }
}

void ForceFeedback::stop_others(std::span<const std::uint32_t> driven) {
    for (auto& [id, dev] : devices) {
        if (std::ranges::find(driven, id) == driven.end()) {
            stop(dev);
        }
    }
}

void ForceFeedback::rumbling(std::uint32_t id, std::uint8_t large, std::uint8_t small) {
    // Creates the entry if the pad has not been driven yet, so the levels are there for its first
    // trigger report.
    devices[id].triggers.rumbling({.small = small, .large = large});
}

void ForceFeedback::forget(std::uint32_t id) {
    devices.erase(id);
}

bool ForceFeedback::drives_wheel(std::uint32_t id) const {
    const auto found = devices.find(id);
    return found != devices.end() && found->second.wheel && found->second.wheel->has_effects();
}

bool ForceFeedback::has_wheel_forces(SDL_Joystick* joystick) const {
    const std::unique_ptr<Haptic> haptic = open_haptic(joystick);
    return haptic && haptic->supports(Haptic::Effect::Spring) &&
           haptic->supports(Haptic::Effect::Constant);
}

}  // namespace trov
