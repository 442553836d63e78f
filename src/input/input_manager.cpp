#include "input/input_manager.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/text/strings.h"
#include "input/devices/device_assignment.h"
#include "input/evaluation.h"
#include "input/input_labels.h"
#include "input/player_settings.h"
#include "input/settings/setting_values.h"

namespace trov {
namespace {

constexpr int kPlayers[] = {0, 1};
constexpr int kStickUsed = 16000;
constexpr double kFeedbackLifetime = 0.25;
constexpr Uint32 kRumbleMs = 250;
constexpr Uint32 kNudgeMs = 100;

/// Volume and media keys say nothing about what the player plays with.
bool is_playing_key(SDL_Scancode code) {
    return code < SDL_SCANCODE_MUTE || (code > SDL_SCANCODE_VOLUMEDOWN && code < SDL_SCANCODE_MODE);
}

float in_hundredths(float value, SettingRange range) {
    return std::clamp(std::round(value * 100.0f) / 100.0f, range.low, range.high);
}

void send_rumble(const InputDevice& device, PadRumble rumble, ForceFeedback& feedback) {
    if (device.dualsense_pad) {
        rumble = PadRumble::unpack(dualsense_rumble(rumble));
    }
    const auto low = static_cast<Uint16>(rumble.large * 257);
    const auto high = static_cast<Uint16>(rumble.small * 257);
    if (device.gamepad) {
        const bool accepted = SDL_RumbleGamepad(device.gamepad, low, high, kRumbleMs);
        feedback.rumbling(device.id, accepted ? rumble.large : 0, accepted ? rumble.small : 0);
    } else if (!feedback.drives_wheel(device.id)) {
        SDL_RumbleJoystick(device.joystick, low, high, kRumbleMs);
    }
}

}  // namespace

InputManager::InputManager() {
    players[1].keyboard = false;
    players[1].bindings.second_keys = true;
    int count = 0;
    SDL_JoystickID* ids = SDL_GetJoysticks(&count);
    for (int i = 0; i < count; ++i) {
        add_device(ids[i]);
    }
    SDL_free(ids);
    assign_devices();
}

void InputManager::load(const IniDocument& doc) {
    force_feedback.config = ForceFeedbackConfig::load(doc);
    for (const int player : kPlayers) {
        load_player_settings(players[player], player, doc);
    }
    set_phone_vibration(SectionReader(doc, player_section(0)).word("phone_vibration") == "on");
    set_background(SectionReader(doc, "input").word("background") == "on");
    assign_devices();
}

void InputManager::save(IniDocument& doc) const {
    force_feedback.config.save(doc);
    for (const int player : kPlayers) {
        save_player_settings(players[player], player, doc, phone_vibration);
    }
    SectionWriter(doc, "input").flag("background", background);
}

// Events and the frame

void InputManager::handle_event(const SDL_Event& event) {
    if (event.type == SDL_EVENT_JOYSTICK_ADDED) {
        add_device(event.jdevice.which);
        assign_devices();
    } else if (event.type == SDL_EVENT_JOYSTICK_REMOVED) {
        remove_device(event.jdevice.which);
        assign_devices();
    } else if (event.type == SDL_EVENT_KEY_DOWN) {
        keyboard_mouse.note_key_down(event.key.scancode);
    }
    note_last_used(event);
    capture.handle_event(event, reader_for(capture_player, true));
}

void InputManager::note_last_used(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
        keyboard_last |= !event.key.repeat && is_playing_key(event.key.scancode);
        break;
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        keyboard_last &= std::abs(event.gaxis.value) <= kStickUsed;
        break;
    case SDL_EVENT_JOYSTICK_HAT_MOTION:
    case SDL_EVENT_JOYSTICK_BUTTON_DOWN:
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
        keyboard_last = false;
        break;
    default:
        break;
    }
}

void InputManager::update(double dt) {
    capture.update(reader_for(capture_player, true));
    devices.note_moved_axes();
    keyboard_mouse.update_mouse();
    for (const int player : kPlayers) {
        update_actions(player);
        update_tilt(player, dt);
        evaluate(player, dt);
    }
    evaluate_any_device(dt);
    choose_menu_pad();
    keyboard_mouse.end_frame();
    clock += dt;
    if (rumble_resend_at != 0 && SDL_GetTicks() >= rumble_resend_at) {
        rumble_resend_at = 0;
        resend_rumble();
    }
    update_feedback(dt);
}

SourceReader InputManager::reader_for(int player, bool keyboard_allowed) const {
    return {devices, keyboard_mouse, players[player], device(player), keyboard_allowed};
}

SourceReader InputManager::reader_for_nobody(const Device* device, bool keyboard_allowed) const {
    static const Player nobody;
    return {devices, keyboard_mouse, nobody, device, keyboard_allowed};
}

void InputManager::update_actions(int player) {
    Player& p = players[player];
    if (capturing()) {
        p.actions_held = p.actions_pressed = 0;
        p.chord_inputs.clear();
    } else {
        evaluate_actions(p, reader_for(player, keyboard_active(player)));
    }
}

void InputManager::update_tilt(int player, double dt) {
    const Device* own = device(player);
    if (const auto reading = own && own->accel_on ? own->acceleration() : accelerometer.read()) {
        players[player].update_tilt(*reading, dt);
    }
}

void InputManager::evaluate(int player, double dt) {
    Player& p = players[player];
    const SourceReader reader = reader_for(player, keyboard_active(player));
    const EvaluationMode race{.race = true, .steering_deadzone = steering_deadzone(player)};
    p.menu_pad = evaluate_profile(reader, p.menu_combined, p.menu_ramp, dt, {});
    p.race_pad = evaluate_profile(reader, p.race_profile(), p.race_ramp, dt, race);
    if (!p.mouse_profile.bindings.empty()) {
        PadState mouse = evaluate_profile(reader_for_nobody(nullptr, true), p.mouse_profile,
                                          p.mouse_ramp, dt, race);
        mouse.connected = false;
        p.race_pad = merge_pads(std::array{p.race_pad, mouse});
    }
    if (const float curve = steering_curve(player); curve != 1.0f) {
        p.race_pad.set_axis(PadAxis::LX, curved_steering(p.race_pad.axis_fine(PadAxis::LX), curve));
    }
}

void InputManager::evaluate_any_device(double dt) {
    any_pads.clear();
    any_pads.push_back(players[0].menu_pad);
    any_pads.push_back(
        evaluate_profile(reader_for_nobody(nullptr, true), pad_layout(), any_ramp, dt, {}));
    for (const auto& other : devices.all()) {
        if (other->gamepad) {
            // Each gamepad's ramps start from rest every frame.
            gamepad_ramp.clear();
            const SourceReader reader = reader_for_nobody(other.get(), false);
            any_pads.push_back(evaluate_profile(reader, pad_layout(), gamepad_ramp, dt, {}));
        }
    }
    any_pad = merge_pads(any_pads);
}

void InputManager::choose_menu_pad() {
    const bool has_gamepad = gamepad(0) != nullptr;
    const bool has_joystick = device(0) && !has_gamepad;
    const bool has_keyboard = keyboard_active(0) && SDL_HasKeyboard();
    menus_use_any_pad =
        !menus_drivable(players[0].menu_combined, has_gamepad, has_joystick, has_keyboard);
}

// Devices

void InputManager::add_device(std::uint32_t id) {
    if (devices.find(id)) {
        return;
    }
    if (auto opened = Device::open(id, force_feedback)) {
        devices.add(std::move(opened));
    }
}

void InputManager::remove_device(std::uint32_t id) {
    force_feedback.forget(id);
    devices.remove(id);
}

void InputManager::assign_devices() {
    assign_player_devices(players, devices);
}

std::vector<std::string> InputManager::device_names() const {
    std::vector<std::string> names;
    for (const DeviceId& id : devices.ids()) {
        names.push_back(id.name);
    }
    return names;
}

std::string InputManager::device_name(int player) const {
    if (const Device* own = device(player)) {
        return own->name;
    }
    return keyboard_active(player) ? "Keyboard" : "No device";
}

SDL_Gamepad* InputManager::gamepad(int player) const {
    const Device* own = device(player);
    return own ? own->gamepad : nullptr;
}

bool InputManager::dualsense(int player) const {
    const Device* own = device(player);
    return own && own->dualsense_pad;
}

void InputManager::set_device_filter(int player, std::string choice) {
    players[player].controller = choice.empty() ? kAutoController : std::move(choice);
    assign_devices();
}

bool InputManager::keyboard_active(int player) const {
    const Player& p = players[player];
    return p.keyboard || p.controller == kKeyboardController || keyboard_fallback(player);
}

bool InputManager::keyboard_fallback(int player) const {
    const Player& p = players[player];
    if (player != 0 || p.keyboard) {
        return false;
    }
    // The wheel preset is only a guess for a wheel that SDL does not know.
    const Device* own = device(player);
    const bool guessed_wheel = p.kind == DeviceKind::Wheel && own && !own->sdl_wheel &&
                               !p.bindings.controller_custom(DeviceKind::Wheel, false);
    return guessed_wheel || p.menu_combined.keyboard_only();
}

// Bindings

bool InputManager::is_custom(int player) const {
    return players[player].bindings.custom(players[player].kind, false);
}

bool InputManager::is_race_custom(int player) const {
    return players[player].bindings.custom(players[player].kind, true);
}

bool InputManager::has_custom(int player, bool race) const {
    return players[player].bindings.has_custom(players[player].kind, race);
}

void InputManager::use_custom(int player, bool race) {
    players[player].bindings.use_custom(race);
    players[player].refresh();
}

void InputManager::reset_bindings(int player) {
    players[player].bindings.reset(players[player].kind, false);
    players[player].refresh();
}

void InputManager::set_race_layout(int player, std::string_view name) {
    players[player].bindings.set_race_layout(players[player].kind, name);
    players[player].refresh();
}

bool InputManager::bind(int player, const PadTarget& target, const InputSource& source,
                        bool replace, float rest) {
    return bind_in(false, player, target, source, replace, rest);
}

bool InputManager::bind_race(int player, const PadTarget& target, const InputSource& source,
                             bool replace, float rest) {
    return bind_in(true, player, target, source, replace, rest);
}

bool InputManager::bind_in(bool race, int player, const PadTarget& target,
                           const InputSource& source, bool replace, float rest) {
    Player& p = players[player];
    const AxisInfo info{.wheel = wheel_source(player, source), .rest = rest};
    // Read now: the source may be one of the bindings that are about to be rebuilt.
    const bool tagged = !source.device.empty();
    if (!p.bindings.bind(p.kind, race, target, source, replace, info)) {
        return false;
    }
    if (tagged) {
        assign_devices();  // a tag keeps its device from the other player
    } else {
        p.refresh();
    }
    return true;
}

void InputManager::clear_target(int player, const PadTarget& target, BindingSet set) {
    clear_in(false, player, target, set);
}

void InputManager::clear_race_target(int player, const PadTarget& target, BindingSet set) {
    clear_in(true, player, target, set);
}

void InputManager::clear_in(bool race, int player, const PadTarget& target, BindingSet set) {
    players[player].bindings.clear(players[player].kind, race, target, set);
    assign_devices();
}

void InputManager::begin_capture(int player) {
    capture_player = player > 0 ? 1 : 0;
    capture.begin(devices, false);
}

void InputManager::begin_chord_capture(int player) {
    capture_player = player > 0 ? 1 : 0;
    capture.begin(devices, true);
}

std::string InputManager::describe(int player, const InputSource& source) const {
    return describe_source(source, devices, device(player));
}

std::string InputManager::describe(int player, const Chord& chord) const {
    std::vector<std::string> labels;
    for (const InputSource& input : chord.inputs) {
        labels.push_back(describe(player, input));
    }
    return join(labels, " + ");
}

// Steering

bool InputManager::wheel_source(int player, const InputSource& source) const {
    const Device* owner = reader_for(player, false).device_of(source);
    return source.is_device_axis() && owner && owner->wheel;
}

const InputDevice* InputManager::tagged_steering(int player) const {
    for (const Binding& binding : race_profile(player).bindings) {
        const InputSource& source = binding.source;
        if (binding.target.is_on(PadAxis::LX) && source.is_axis() && !source.device.empty()) {
            const Device* tagged = devices.find_tagged(source.device, players[player].device);
            if (tagged && tagged->wheel) {
                return tagged;
            }
        }
    }
    return nullptr;
}

bool InputManager::wheel_steering(int player) const {
    const Device* own = device(player);
    return players[player].kind == DeviceKind::Wheel || (own && own->wheel) ||
           tagged_steering(player);
}

float InputManager::steering_curve(int player) const {
    const Player& p = players[player];
    return wheel_steering(player) ? p.wheel_steering_curve : p.steering_curve;
}

float InputManager::steering_deadzone(int player) const {
    const Player& p = players[player];
    return wheel_steering(player) ? p.wheel_steering_deadzone : p.steering_deadzone;
}

void InputManager::set_steering_curve(int player, float curve) {
    Player& p = players[player];
    (wheel_steering(player) ? p.wheel_steering_curve : p.steering_curve) =
        in_hundredths(curve, kSteeringCurveRange);
}

void InputManager::set_steering_deadzone(int player, float deadzone) {
    Player& p = players[player];
    (wheel_steering(player) ? p.wheel_steering_deadzone : p.steering_deadzone) =
        in_hundredths(deadzone, kSteeringDeadzoneRange);
}

void InputManager::set_mouse_steering(int player, MouseSteering mode) {
    players[player].mouse_steering = mode;
    players[player].refresh();
}

void InputManager::set_mouse_steering_width(int player, float width) {
    players[player].mouse_steering_width = in_hundredths(width, kMouseWidthRange);
    players[player].refresh();
}

bool InputManager::any_mouse_steering() const {
    return std::ranges::any_of(
        players, [](const Player& p) { return p.mouse_steering != MouseSteering::Off; });
}

// Rumble and forces

void InputManager::set_rumble(int player, PadRumble rumble) {
    players[player].rumble_request = rumble;
    const Device* own = device(player);
    if (player == 0) {
        const bool by_phone = use_phone_vibrator(phone_vibration, player, own && own->can_rumble());
        phone_vibrator.vibrate(by_phone ? phone_vibration_strength(rumble) : 0.0f, clock);
    }
    if (own) {
        send_rumble(*own, rumble, force_feedback);
    }
}

void InputManager::set_phone_vibration(bool on) {
    phone_vibration = on;
    if (!on) {
        phone_vibrator.vibrate(0.0f, clock);
    }
}

void InputManager::window_focus_gained() {
    resend_rumble();
    rumble_resend_at = SDL_GetTicks() + kNudgeMs;
}

void InputManager::resend_rumble() {
    for (const auto& pad : devices.all()) {
        if (pad->wheel || force_feedback.drives_wheel(pad->id)) {
            continue;
        }
        // SDL drops a request equal to the last one, so a different one has to come first.
        if (pad->can_rumble()) {
            SDL_RumbleJoystick(pad->joystick, 1, 0, kNudgeMs);
            const auto owner = std::ranges::find(players, pad->id, &Player::device);
            if (owner != players.end()) {
                set_rumble(static_cast<int>(owner - players.begin()), owner->rumble_request);
            } else {
                SDL_RumbleJoystick(pad->joystick, 0, 0, 0);
            }
        }
        if (pad->can_rumble_triggers()) {
            SDL_RumbleJoystickTriggers(pad->joystick, 1, 0, kNudgeMs);
            SDL_RumbleJoystickTriggers(pad->joystick, 0, 0, 0);
        }
    }
}

void InputManager::set_force_feedback(int player, const ForceFeedbackState& state) {
    players[player].ffb_state = state;
    players[player].ffb_age = 0.0;
}

int InputManager::pedal_trigger(int player, PadButton button) const {
    for (const Binding& binding : race_profile(player).bindings) {
        if (binding.target == PadTarget::of(button) && binding.source.is_gamepad_trigger() &&
            binding.source.device.empty()) {
            return binding.source.index;
        }
    }
    return -1;
}

void InputManager::update_feedback(double dt) {
    std::vector<std::uint32_t> driven;
    for (const int player : kPlayers) {
        Player& p = players[player];
        const auto drive = [&](const Device* target, PedalTriggers pedals) {
            if (target) {
                force_feedback.apply(target->id, target->gamepad, target->joystick, pedals,
                                     p.ffb_state, clock);
                driven.push_back(target->id);
            }
        };
        if (p.ffb_age < kFeedbackLifetime) {
            drive(device(player), {.brake = pedal_trigger(player, PadButton::Square),
                                   .throttle = pedal_trigger(player, PadButton::Cross)});
            drive(tagged_steering(player), {});
        }
        p.ffb_age += dt;
    }
    // Forces are endless, so a wheel that has lost its player must be told too.
    force_feedback.stop_others(driven);
}

void InputManager::set_background(bool on) {
    background = on;
    apply_background();
}

void InputManager::hold_background(bool on) {
    hold = on;
    apply_background();
}

void InputManager::apply_background() {
    if (reads_background()) {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    } else {
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }
}

}  // namespace trov
