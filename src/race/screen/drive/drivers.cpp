/*
 * Chooses who drives each player's car in a tick: nobody, the pad, a timed script or the line
 * follower. The choice travels in a TickInputs, whose pad pointer is set only when the pad itself
 * drives. Beside that it steps the rumble of both cars, finds newly pressed buttons and writes an
 * optional trace of the car's motion. The script clock, controls and rumble start afresh with
 * reset.
 */
#include "race/screen/drive/drivers.h"

#include <cstdlib>

#include "core/process/environment.h"
#include "race/screen/drive/line_follower.h"
#include "race/screen/launch/debug_preset.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"
#include "sim/field/race_field.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {

// `opened` records the attempt, not its success, so an unset variable or a failed fopen is not
// tried again each tick.
struct Drivers::TraceFile {
    bool opened = false;
    std::FILE* file = nullptr;

    ~TraceFile() {
        if (file) {
            std::fclose(file);
        }
    }
};

namespace {

// `key` points into the script's own text and is valid only as long as that is; `value` is a copy
// because atof needs a terminated string.
struct ScriptItem {
    std::string_view key;
    std::string value;
    double at = 0;
};

/// False for an item without ":" or without "@" after it.
bool read_item(std::string_view text, ScriptItem& item) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::size_t at = text.find('@', colon + 1);
    if (at == std::string_view::npos) {
        return false;
    }
    item.key = text.substr(0, colon);
    item.value = std::string(text.substr(colon + 1, at - colon - 1));
    // Text that is no number reads as 0, which makes the item due from the start.
    item.at = std::atof(std::string(text.substr(at + 1)).c_str());
    return true;
}

// An unknown key is ignored. `reverse` is written only by a "rev" item, so otherwise the caller's
// value stands.
void apply_item(const ScriptItem& item, sim::ControlInputs& inputs, bool& reverse) {
    const float value = static_cast<float>(std::atof(item.value.c_str()));
    if (item.key == "steer") {
        inputs.steer = value;
    } else if (item.key == "thr") {
        inputs.throttle = value;
    } else if (item.key == "brk") {
        inputs.brake = value;
    } else if (item.key == "rev") {
        reverse = value != 0;
    }
}

sim::ControlInputs neutral_inputs() {
    sim::ControlInputs inputs;
    inputs.steer_kind = sim::kSteerNone;
    inputs.automatic = true;
    return inputs;
}

}  // namespace

// Replays the whole script up to `seconds` on each call instead of keeping a position in it. Items
// apply in the order written, not by time: "thr:1@0;thr:0@5" gives full throttle at 3 seconds and
// none at 6, but the same two items swapped would give full throttle at both.
sim::ControlInputs scripted_inputs(std::string_view script, double seconds, bool automatic,
                                   bool& reverse) {
    sim::ControlInputs inputs;
    inputs.steer_kind = sim::kSteerStick;
    inputs.automatic = automatic;
    while (!script.empty()) {
        const std::size_t end = script.find(';');
        ScriptItem item;
        // Without a further ";" `end` is npos and substr takes all that is left. An item that
        // cannot be read is skipped and the rest still count.
        if (read_item(script.substr(0, end), item) && !(item.at > seconds)) {
            apply_item(item, inputs, reverse);
        }
        if (end == std::string_view::npos) {
            break;
        }
        script.remove_prefix(end + 1);
    }
    return inputs;
}

Drivers::Drivers() : trace_(std::make_unique<TraceFile>()) {}

// Defined here, where TraceFile is complete, because the unique_ptr's deleter needs the whole
// type.
Drivers::~Drivers() = default;

// The trace file and the remembered buttons are left alone: one trace spans several runs, and a
// button held across a reset does not count as newly pressed.
void Drivers::reset() {
    controls_.reset();
    rumble_.reset();
    second_controls_.reset();
    second_rumble_.reset();
    script_clock_ = 0;
}

TickInputs Drivers::player_inputs(const PadState& pad, const DebugPreset& preset, bool neutral,
                                  double t, const sim::exact::ExactRace* race) {
    TickInputs chosen;
    if (neutral || preset.auto_drive) {
        chosen.inputs = neutral_inputs();
        chosen.neutral = true;
    } else {
        // The pad is read even if a script or the line takes over below, because both use the
        // controls' gearbox setting, and the script starts from the held reverse.
        chosen.inputs = controls_.update(pad);
        chosen.inputs.steer_kind = controls_.steer_kind;
        chosen.reverse = controls_.reverse_held;
        chosen.pad = &pad;
        if (!preset.script.empty()) {
            chosen.inputs =
                scripted_inputs(preset.script, script_clock_, controls_.automatic, chosen.reverse);
            chosen.pad = nullptr;
        }
        // Comes after the script and replaces its inputs, so the line wins when a preset has both.
        if (preset.line > 0) {
            const LineDrive drive{preset.line, preset.pod_stops, controls_.automatic};
            chosen.inputs = line_inputs(race, 0, drive);
            chosen.reverse = false;
            chosen.pad = nullptr;
        }
    }
    // Advanced after use, so the first tick since a reset sees time 0. It also runs through
    // neutral ticks, which therefore use up script time.
    script_clock_ += t;
    return chosen;
}

TickInputs Drivers::second_inputs(const PadState& pad, const DebugPreset& preset, bool neutral,
                                  const sim::exact::ExactRace* race) {
    TickInputs chosen;
    if (neutral || preset.auto_drive) {
        chosen.inputs = neutral_inputs();
        chosen.neutral = true;
        return chosen;
    }
    // Returns before the second pad is read, leaving `pad` and `reverse` at their defaults.
    if (preset.line != 0) {
        const LineDrive drive{preset.line, preset.pod_stops2, controls_.automatic};
        chosen.inputs = line_inputs(race, 1, drive);
        return chosen;
    }
    chosen.inputs = second_controls_.update(pad);
    chosen.inputs.steer_kind = second_controls_.steer_kind;
    chosen.reverse = second_controls_.reverse_held;
    chosen.pad = &pad;
    return chosen;
}

void Drivers::trace(bool replay, std::uint32_t tick, int driver_kind,
                    const race::RaceVehicle& car) {
    if (!trace_->opened) {
        trace_->opened = true;
        const std::optional<std::string> path = env("TROV_RACE_TRACE");
        if (path && !path->empty()) {
            trace_->file = std::fopen(path->c_str(), "w");
        }
        // A driver that reads the trace as the race runs sees each tick as it ends.
        if (trace_->file) {
            // Line buffering must be set before anything is written to the stream.
            std::setvbuf(trace_->file, nullptr, _IOLBF, 0);
        }
    }
    if (!trace_->file) {
        return;
    }
    const sim::VehicleState& state = car.state();
    // %a writes floating-point values in hexadecimal without rounding, 0.5 as 0x1p-1, so traces
    // can be compared exactly. Only the speed is rounded, to three decimals.
    std::fprintf(trace_->file, "%c %u %d %a %a %a %a %a %a %a %.3f\n", replay ? 'R' : 'L', tick,
                 driver_kind, state.position.x, state.position.y, state.position.z,
                 state.orientation.w, state.orientation.x, state.orientation.y, state.orientation.z,
                 state.speed_kmh);
}

TickInputs Drivers::hand_second(race::RaceField& field, const PadState& pad,
                                const DebugPreset& preset, bool neutral) {
    const TickInputs chosen = second_inputs(pad, preset, neutral, race::exact_race_of(field));
    // The field is given the pad and reverse here, while the inputs go back to the caller to be
    // used for the step.
    field.second().set_pad(chosen.pad);
    field.second().set_reverse(chosen.reverse);
    return chosen;
}

void Drivers::step_player_rumble(const race::RaceVehicle& car, const race::RaceTrack& track,
                                 const sim::ControlInputs& inputs, double t) {
    race::RumbleModel::Events events = rumble_events(track, car.state());
    // rumble_events knows only the track and the car's state, so the impact has to be added from
    // the car itself.
    events.impact = car.last_impact();
    rumble_.update(car.state(), &car.telemetry(), events, inputs, t);
}

void Drivers::step_second_rumble(const race::RaceField& field, const race::RaceTrack& track,
                                 const sim::ControlInputs& inputs, double t) {
    race::RumbleModel::Events events = rumble_events(track, field.second().state());
    events.impact = field.second().impact();
    second_rumble_.update(field.second().state(), field.second().telemetry(), events, inputs, t);
}

race::RumbleModel::Events Drivers::rumble_events(const race::RaceTrack& track,
                                                 const sim::VehicleState& state) {
    race::RumbleModel::Events events;
    for (const sim::WheelState& wheel : state.wheels) {
        // One grounded wheel on a kerb is enough; a wheel in the air does not count.
        events.kerb = events.kerb || (wheel.grounded && track.is_kerb(wheel.surface));
    }
    // Off-road is judged at the car's position alone, not wheel by wheel, with the probe's height
    // set 2 above it.
    const sim::SurfaceHit ground =
        track.query()->probe(state.position.x, state.position.z, state.position.y + 2);
    events.offroad = track.is_offroad(ground);
    return events;
}

// With 0011 held before and 0110 now, the result is 0100. The call also stores the new state, so a
// second call with the same buttons returns 0. Any player other than 1 shares the first slot.
std::uint16_t Drivers::newly_pressed(int player, std::uint16_t buttons) {
    std::uint16_t& before = buttons_before_[player == 1 ? 1 : 0];
    const auto pressed = static_cast<std::uint16_t>(buttons & ~before);
    before = buttons;
    return pressed;
}

}  // namespace trov::race_screen
