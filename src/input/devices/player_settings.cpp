/*
 * Reads and writes one player's section of an INI document, accepting older keys beside the
 * current ones. Loading starts from cleared bindings, settles the controller, then adds the race
 * layout, actions and steering. Saving writes the current keys together with the older "preset"
 * and "device". Both directions walk kSteeringKeys, so one row there makes a steering value both
 * loaded and saved.
 */
#include "input/devices/player_settings.h"

#include <algorithm>

#include "core/config/race_keys.h"
#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "input/settings/setting_values.h"

namespace trov {
namespace {

// Ties a key to the InputPlayer member it fills. The range is used on loading only; saving writes
// the member as it stands.
struct SteeringKey {
    const char* key;
    float InputPlayer::*field;
    SettingRange range;
};

constexpr SteeringKey kSteeringKeys[] = {
    {"steering_curve", &InputPlayer::steering_curve, kSteeringCurveRange},
    {"wheel_steering_curve", &InputPlayer::wheel_steering_curve, kSteeringCurveRange},
    {"steering_deadzone", &InputPlayer::steering_deadzone, kSteeringDeadzoneRange},
    {"wheel_steering_deadzone", &InputPlayer::wheel_steering_deadzone, kSteeringDeadzoneRange},
};

void load_device_choice(InputPlayer& player, const IniDocument& doc, const std::string& name) {
    const SectionReader section(doc, name);
    // The "controller" key marks the current form. save_device_choice writes it every time,
    // whichever device is chosen.
    if (section.has("controller")) {
        player.bindings.load(doc, name);
        player.controller = section.text("controller");
        player.wheel_device = section.text("wheel_device");
    } else {
        // Older files chose a preset and a device.
        const bool had_controller = player.bindings.load_old(doc, name);
        const std::string preset = section.word("preset");
        const std::string device = section.text("device", kAutoController);
        // The "keyboard" preset selects the keyboard only if load_old reported no controller;
        // otherwise the named device is used, or auto when none is named. With preset "wheel" and
        // device "X", both controller and wheel_device become "X", while an auto device leaves
        // wheel_device empty.
        player.controller = preset == "keyboard" && !had_controller ? kKeyboardController : device;
        player.wheel_device = preset == "wheel" && device != kAutoController ? device : "";
    }
    // Applies to both forms, so an empty "controller" value ends up as auto too.
    if (player.controller.empty()) {
        player.controller = kAutoController;
    }
}

// The player's own "race" key decides alone when present. Without it the shared buttons setting is
// consulted, and only its "auto" value lets the player's "classic" preset choose the original
// layout.
bool uses_original_layout(const IniDocument& doc, const SectionReader& section) {
    if (section.has("race")) {
        return section.word("race") == kOriginalLayout;
    }
    const std::string buttons = to_lower(doc.get_or(config::race::buttons));
    return buttons == kOriginalLayout || (buttons == "auto" && section.word("preset") == "classic");
}

// "on" is accepted as another word for "steer". Unknown or missing words turn mouse steering off.
MouseSteering parse_mouse_steering(const std::string& word) {
    if (word == "steer" || word == "on") {
        return MouseSteering::Steer;
    }
    return word == "pedals" ? MouseSteering::Pedals : MouseSteering::Off;
}

// Each word written here is read back by parse_mouse_steering as the same mode, so a new mode has
// to be added to both.
const char* mouse_steering_word(MouseSteering mode) {
    if (mode == MouseSteering::Off) {
        return "off";
    }
    return mode == MouseSteering::Pedals ? "pedals" : "steer";
}

void load_steering(InputPlayer& player, const SectionReader& section) {
    // A fresh player supplies the fallbacks, so a missing key goes back to the default and does
    // not keep what this player had before.
    const InputPlayer defaults;
    for (const auto& [key, field, range] : kSteeringKeys) {
        player.*field = section.number(key, defaults.*field, range.low, range.high);
    }
    player.mouse_steering = parse_mouse_steering(section.word("mouse_steering"));
    // Zero stands for "no width given", which is why the lower bound passed here is 0 and not the
    // real one. A positive width below the range is raised to its low end; zero takes the default.
    const float width = section.number("mouse_steering_width", 0.0f, 0.0f, kMouseWidthRange.high);
    player.mouse_steering_width =
        width > 0.0f ? std::max(width, kMouseWidthRange.low) : defaults.mouse_steering_width;
}

/// "preset" and "device" are still written for older versions that read the same file.
void save_device_choice(const InputPlayer& player, SectionWriter& section) {
    section.text("controller", player.controller);
    if (!player.wheel_device.empty()) {
        section.text("wheel_device", player.wheel_device);
    }
    // The older form expresses the keyboard through the preset, so "device" is written as auto and
    // not as the keyboard's controller value.
    if (player.controller == kKeyboardController) {
        section.text("preset", "keyboard");
        section.text("device", kAutoController);
    } else {
        section.text("preset", player.kind == DeviceKind::Wheel ? "wheel" : "racing");
        section.text("device", player.controller);
    }
}

}  // namespace

std::string player_section(int index) {
    return "player" + std::to_string(index + 1);
}

void load_player_settings(InputPlayer& player, int index, const IniDocument& doc) {
    const std::string name = player_section(index);
    const SectionReader section(doc, name);
    // Clearing comes first so that no earlier binding lingers, and second_keys is set before the
    // bindings are loaded because clearing would wipe it.
    player.bindings = {};
    player.bindings.second_keys = index == 1;
    load_device_choice(player, doc, name);
    player.bindings.race_layout =
        uses_original_layout(doc, section) ? kOriginalLayout : kModernLayout;
    player.actions.load(doc, name);
    // With no history left, evaluate_action treats each loaded chord as already held, so one that
    // is down during loading must be released before it counts as pressed.
    player.chord_held = {};
    // Without the key the player keeps the present keyboard setting. When it is there, words other
    // than "on" and "1" switch it off.
    if (section.has("keyboard")) {
        player.keyboard = section.word("keyboard") == "on" || section.word("keyboard") == "1";
    }
    player.rumble = section.word("rumble", "auto");
    load_steering(player, section);
}

void save_player_settings(const InputPlayer& player, int index, IniDocument& doc,
                          bool phone_vibration) {
    const std::string name = player_section(index);
    SectionWriter section(doc, name);
    save_device_choice(player, section);
    section.flag("keyboard", player.keyboard);
    if (index == 0) {
        section.flag("phone_vibration", phone_vibration);
    }
    section.text("rumble", player.rumble);
    for (const SteeringKey& steering : kSteeringKeys) {
        section.number(steering.key, player.*steering.field);
    }
    section.text("mouse_steering", mouse_steering_word(player.mouse_steering));
    section.number("mouse_steering_width", player.mouse_steering_width);
    section.text("race", player.bindings.race_layout);
    player.bindings.save(doc, name);
    player.actions.save(doc, name);
}

}  // namespace trov
