/*
 * Drives a wheel through two endless effects, a spring and a constant force, whose levels are
 * worked out each frame from eased state. A channel whose effect is unsupported or could not be
 * created keeps a negative id, and later calls pass it over. `release` sets the levels to zero
 * without stopping the effects; the next `apply` with `first` resets the easing and plays them
 * again.
 */
#include "input/feedback/wheel_forces.h"

#include <SDL3/SDL_error.h>

#include <cstdlib>
#include <utility>

#include "core/log/log.h"
#include "input/feedback/effects.h"

namespace trov {
namespace {

/// Smaller changes of the spring cannot be felt, and every update costs the driver time.
constexpr int kSpringStep = 300;

}  // namespace

WheelForces::WheelForces(std::unique_ptr<Haptic> device, double time)
    : haptic(std::move(device)), last_run(time), eased_at(time) {
    log_message(LogLevel::info, "Force feedback: %s (spring %s, constant %s)",
                haptic->name().c_str(), haptic->supports(spring.effect) ? "yes" : "no",
                haptic->supports(constant.effect) ? "yes" : "no");
    // The device's own centring would otherwise add to the spring sent from here.
    haptic->disable_autocenter();
    start(spring, "spring");
    start(constant, "constant force");
}

void WheelForces::start(Channel& channel, const char* name) {
    if (!haptic->supports(channel.effect)) {
        return;
    }
    channel.id = haptic->create(channel.effect);
    if (channel.id < 0 || !haptic->run(channel.id)) {
        log_message(LogLevel::warning, "Force feedback: no %s effect: %s", name, SDL_GetError());
    }
}

void WheelForces::apply(const ForceFeedbackState& state, const ForceFeedbackConfig& config,
                        double time, bool first) {
    if (first) {
        error_logged = false;
        understeer = spring_cut = 0.0f;
        eased_at = time;
    }
    if (first || ffb::wheel_rerun_due(last_run, time)) {
        restart(time);
    }

    const auto elapsed = static_cast<float>(time - std::exchange(eased_at, time));
    ForceFeedbackState eased = state;
    // Each eased value goes to the member, where the next frame continues from it, and to the copy
    // that the two force formulas read.
    eased.understeer = understeer = ffb::eased_indicator(understeer, state.understeer, elapsed);
    eased.spring_cut = spring_cut = ffb::eased_indicator(spring_cut, state.spring_cut, elapsed);

    const int coefficient = ffb::wheel_spring_coefficient(eased, config);
    // Compares with the last value sent, so small steps add up: after 1000, 1300 is held back and
    // 1301 goes out. Before anything is sent, -1 stands in, and a coefficient up to 299 leaves the
    // effect at the zero it was created with.
    if (std::abs(coefficient - spring.sent.value_or(-1)) > kSpringStep) {
        send(spring, coefficient);
    }
    if (const int level = ffb::wheel_constant_level(eased, config); level != constant.sent) {
        send(constant, level);
    }
}

void WheelForces::release() {
    send(spring, 0);
    send(constant, 0);
}

void WheelForces::restart(double time) {
    for (const Channel* channel : {&spring, &constant}) {
        if (channel->id >= 0) {
            check_effect(haptic->run(channel->id), "play");
        }
    }
    last_run = time;
}

void WheelForces::send(Channel& channel, int level) {
    if (channel.id >= 0) {
        check_effect(haptic->update(channel.id, channel.effect, level), "change");
        channel.sent = level;
    }
}

void WheelForces::check_effect(bool ok, const char* verb) {
    // The flag is set by the first failure and silences later ones until an `apply` with `first`
    // clears it.
    if (!ok && !std::exchange(error_logged, true)) {
        log_message(LogLevel::warning, "Force feedback: could not %s an effect: %s", verb,
                    SDL_GetError());
    }
}

}  // namespace trov
