/*
 * Computes a pad state from a profile's bindings and works out which action chords are held. For
 * each binding, evaluate_profile reads the source, shapes and scales the value, ramps it if asked,
 * and adds it to a PadSum, which also takes in the touch pad before producing the final state.
 * evaluate_actions keeps its state in the player: the chords held last time, and the inputs chords
 * have claimed. binding_value asks the player about such claims and drops the bindings concerned.
 */
#include "input/evaluation.h"

#include <algorithm>
#include <cmath>

namespace trov {
namespace {

using Half = InputSource::Half;
using Kind = InputSource::Kind;

constexpr float kAxisThreshold = 0.12f;
constexpr float kPedalThreshold = 0.02f;

// Inversion comes before everything else. A pedal's -1..1 becomes 0..1, so a reading of 0 is half
// pressed. A half axis keeps only its own side: on the negative half -0.6 gives 0.6 and 0.6 gives
// 0.
float axis_travel(const Binding& binding, float value) {
    const float v = binding.invert ? -value : value;
    if (binding.pedal) {
        return (v + 1.0f) * 0.5f;
    }
    if (binding.source.half == Half::None) {
        return v;
    }
    return std::max(binding.source.half == Half::Negative ? -v : v, 0.0f);
}

// Only a device axis that steers through LX, and is no pedal, takes the player's dead zone, and
// only in a race. Other bindings keep their own.
float deadzone_of(const Binding& binding, EvaluationMode mode) {
    const bool steers =
        binding.target.is_on(PadAxis::LX) && binding.source.is_device_axis() && !binding.pedal;
    return mode.race && steers ? mode.steering_deadzone : binding.deadzone;
}

float shaped(const Binding& binding, float value, EvaluationMode mode) {
    // Keys and buttons have no dead zone, saturation or curve; inverting swaps up and down.
    if (!binding.source.is_axis()) {
        return binding.invert ? 1.0f - value : value;
    }
    const float travel = axis_travel(binding, value);
    const float deadzone = deadzone_of(binding, mode);
    if (std::abs(travel) <= deadzone) {
        return 0.0f;
    }
    // Travel between dead zone and saturation is stretched over 0..1. With dead zone 0.1,
    // saturation 0.9 and curve 2, a travel of -0.5 gives 0.4 / 0.8 = 0.5, then 0.25, and gets its
    // sign back as -0.25. The least span avoids a division by zero when saturation does not exceed
    // the dead zone.
    const float span = std::max(binding.saturation - deadzone, 0.0001f);
    const float amount = std::min(1.0f, (std::abs(travel) - deadzone) / span);
    return std::copysign(binding.curve == 1.0f ? amount : std::pow(amount, binding.curve), travel);
}

// Rises from 0 to 1 in `ramp` seconds and falls twice as fast. With a ramp of 0.5 and a frame of
// 0.1 s, the steps are 0.2 up and 0.4 down. `ramp` must be above zero, which evaluate_profile
// checks; a negative `dt` counts as zero.
float ramped(float from, float to, float ramp, double dt) {
    const float step = static_cast<float>(std::max(dt, 0.0)) / ramp;
    return to > from ? std::min(to, from + step) : std::max(to, from - 2.0f * step);
}

// A binding's own threshold wins. Otherwise keys and buttons need only exceed 0, and axes 0.12. In
// a race, pedals and gamepad triggers bound to Cross or Square count from 0.02, so that a light
// touch registers.
float threshold_of(const Binding& binding, bool race) {
    if (binding.threshold > 0.0f) {
        return binding.threshold;
    }
    if (!binding.source.is_axis()) {
        return 0.0f;
    }
    const bool trigger_pedal =
        binding.source.is_gamepad_trigger() && (binding.target == PadTarget::of(PadButton::Cross) ||
                                                binding.target == PadTarget::of(PadButton::Square));
    return race && (binding.pedal || trigger_pedal) ? kPedalThreshold : kAxisThreshold;
}

/// Gathers what several bindings contribute to one pad.
class PadSum {
public:
    void add(const Binding& binding, float value, bool race) {
        const PadTarget& target = binding.target;
        const float level = std::clamp(value, 0.0f, 1.0f);
        const bool over = level > threshold_of(binding, race);
        if (target.kind == PadTarget::Kind::Button) {
            const bool gradual = binding.source.is_axis() || binding.ramp > 0.0f;
            // A key without a ramp presses the button only at full level: scaled to 0.5, it raises
            // the stored level but leaves the button up.
            add_button(target.button, level, over && (gradual || level >= 1.0f));
        } else if (target.kind == PadTarget::Kind::Axis) {
            // Axes take the signed value, not the clamped level, and no threshold. Contributions
            // add up, so opposite keys held together cancel out.
            axes[pad_index(target.axis)] += towards(target.half, value);
        } else if (target.kind == PadTarget::Kind::Extra && over && target.extra < 8) {
            // The extras are held in eight bits, hence the limit on the index.
            extras |= 1u << target.extra;
        }
    }

    // Merges a finished pad. Its held buttons count as down whatever their pressure, without
    // passing a threshold again.
    void add(const PadState& pad) {
        for (std::size_t i = 0; i < kPadButtonCount; ++i) {
            if (const auto button = static_cast<PadButton>(i); pad.held(button)) {
                add_button(button, pad.pressure[i] / 255.0f, true);
            }
        }
        for (std::size_t i = 0; i < kPadAxisCount; ++i) {
            axes[i] += pad.axis_fine(static_cast<PadAxis>(i));
        }
        extras |= pad.extras;
    }

    PadState pad() const {
        PadState out;
        for (std::size_t i = 0; i < kPadButtonCount; ++i) {
            // A level gathered for a button that no binding pressed is dropped here.
            if (pressed[i]) {
                out.press(static_cast<PadButton>(i), levels[i]);
            }
        }
        for (std::size_t i = 0; i < kPadAxisCount; ++i) {
            out.set_axis(static_cast<PadAxis>(i), axes[i]);
        }
        out.extras = extras;
        return out;
    }

private:
    // The target half alone decides the direction: -0.8 sent to the positive half becomes 0.8.
    static float towards(Half half, float value) {
        if (half == Half::None) {
            return value;
        }
        return half == Half::Positive ? std::abs(value) : -std::abs(value);
    }

    void add_button(PadButton button, float level, bool down) {
        // The strongest level wins and levels are not summed: 0.4 and 0.7 on one button give 0.7.
        const std::size_t i = pad_index(button);
        levels[i] = std::max(levels[i], level);
        pressed[i] |= down;
    }

    std::array<bool, kPadButtonCount> pressed{};
    std::array<float, kPadButtonCount> levels{};
    std::array<float, kPadAxisCount> axes{};
    std::uint8_t extras = 0;
};

std::optional<float> binding_value(const SourceReader& reader, const Binding& binding,
                                   EvaluationMode mode) {
    const std::optional<float> raw = reader.read_source(binding.source);
    // Nothing is returned, as opposed to 0, when the binding must be left out altogether;
    // evaluate_profile then clears its ramp. A pedal for which idle_centred holds is left out
    // because axis_travel would take its centre for a half press.
    if (!raw || (binding.pedal && reader.idle_centred(binding.source)) ||
        reader.player.chord_takes(binding.source)) {
        return std::nullopt;
    }
    // Absurd options, such as a large negative curve, can overflow.
    const float value = binding.scale * shaped(binding, *raw, mode);
    return std::isfinite(value) ? value : 0.0f;
}

bool chord_is_held(const Chord& chord, const SourceReader& reader) {
    // The check for emptiness matters: all_of is true for an empty list, so an empty chord would
    // otherwise be held forever.
    return !chord.inputs.empty() && std::ranges::all_of(chord.inputs, [&](const auto& input) {
        const std::optional<float> value = reader.read_source(input);
        return value && chord_input_held(input, *value);
    });
}

// Claims a held chord's inputs, each listed once. They stay claimed after the chord breaks, until
// evaluate_actions sees each one released.
void take_inputs(InputPlayer& player, const Chord& chord) {
    for (const InputSource& input : chord.inputs) {
        if (std::ranges::find(player.chord_inputs, input) == player.chord_inputs.end()) {
            player.chord_inputs.push_back(input);
        }
    }
}

// Presses are tracked for each chord, not for the action as a whole: a second chord that closes
// while the first is held sets the pressed bit again.
void evaluate_action(InputPlayer& player, PadAction action, const SourceReader& reader) {
    const std::vector<Chord>& chords = player.actions.of(action);
    std::vector<bool>& was_held = player.chord_held[static_cast<std::size_t>(action)];
    // A chord that has just been bound is still down, and must not fire at once.
    was_held.resize(chords.size(), true);
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const bool held = chord_is_held(chords[i], reader);
        if (held) {
            player.actions_held |= pad_action_bit(action);
            player.actions_pressed |= was_held[i] ? 0 : pad_action_bit(action);
            take_inputs(player, chords[i]);
        }
        was_held[i] = held;
    }
}

}  // namespace

PadState evaluate_profile(const SourceReader& reader, const Profile& profile,
                          std::vector<float>& ramps, double dt, EvaluationMode mode) {
    // Ramps are matched to bindings by position, so when the number of bindings changes they all
    // start again from zero.
    if (ramps.size() != profile.bindings.size()) {
        ramps.assign(profile.bindings.size(), 0.0f);
    }
    PadSum sum;
    for (std::size_t i = 0; i < ramps.size(); ++i) {
        const Binding& binding = profile.bindings[i];
        const std::optional<float> value = binding_value(reader, binding, mode);
        if (!value) {
            ramps[i] = 0.0f;
            continue;
        }
        // Unramped values are stored as well.
        ramps[i] = binding.ramp > 0.0f ? ramped(ramps[i], *value, binding.ramp, dt) : *value;
        sum.add(binding, ramps[i], mode.race);
    }
    const PadState& touch = reader.player.touch_pad;
    if (touch.connected) {
        sum.add(touch);
    }
    PadState pad = sum.pad();
    pad.connected = reader.device || reader.player.keyboard || touch.connected;
    return pad;
}

void evaluate_actions(InputPlayer& player, const SourceReader& reader) {
    player.actions_held = player.actions_pressed = 0;
    // Released inputs are let go before the chords are examined, so one still in a held chord is
    // simply claimed again. An input that can no longer be read is let go too.
    std::erase_if(player.chord_inputs, [&](const InputSource& input) {
        const std::optional<float> value = reader.read_source(input);
        return !value || chord_input_released(input, *value);
    });
    for (std::size_t action = 0; action < kPadActionCount; ++action) {
        evaluate_action(player, static_cast<PadAction>(action), reader);
    }
}

float curved_steering(float x, float power) {
    if (power == 1.0f) {
        return x;
    }
    // The offset gives the curve some slope at the centre.
    const float base = std::pow(0.1f, power);
    // Subtracting the base and dividing by the full range pins 0 to 0 and 1 to 1. With power 2, x
    // = 0.5 gives (0.36 - 0.01) / (1.21 - 0.01), about 0.29.
    const float curved =
        (std::pow(std::abs(x) + 0.1f, power) - base) / (std::pow(1.1f, power) - base);
    return std::copysign(curved, x);
}

// Cross must be reachable, along with at least one of Up, Down or the LY axis. Bindings tied to a
// particular device do not count, since only sources with an empty device name are considered.
bool menus_drivable(const Profile& profile, bool gamepad, bool joystick, bool keyboard) {
    const auto reachable = [&](const InputSource& source) {
        const Kind kind = source.kind;
        return source.device.empty() &&
               ((keyboard && (kind == Kind::Key || kind == Kind::MouseButton)) ||
                (gamepad && (kind == Kind::GamepadButton || kind == Kind::GamepadAxis)) ||
                (joystick && source.is_joystick()));
    };
    bool confirms = false;
    bool moves = false;
    for (const Binding& binding : profile.bindings) {
        if (reachable(binding.source)) {
            const PadTarget& target = binding.target;
            confirms |= target == PadTarget::of(PadButton::Cross);
            moves |= target == PadTarget::of(PadButton::Up) ||
                     target == PadTarget::of(PadButton::Down) || target.is_on(PadAxis::LY);
        }
    }
    return confirms && moves;
}

}  // namespace trov
