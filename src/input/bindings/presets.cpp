/*
 * Builds the built-in binding profiles from text tables and hands out shared copies of them.
 * make_preset() and make_race_preset() join a device's rows, the keyboard's rows and the defaults
 * of the extra controls; built_in() splits the results into controller and keyboard parts and
 * caches them, and layout() picks one. The cache is rebuilt when the generation number of the
 * extra controls changes. A replaceable function for turning menu bindings into race bindings is
 * kept here as well.
 */
#include "input/bindings/presets.h"

#include <span>
#include <utility>

#include "input/bindings/extra_controls.h"

namespace trov {
namespace {

// Both texts go to Profile::add(), just like a key and value from the configuration, so the syntax
// is the same: sources separated by " | ", each followed by its options.
struct Row {
    const char* target;
    const char* sources;
};

constexpr Row kGamepadMenu[] = {
    {"Up", "pad.dpup"},
    {"Down", "pad.dpdown"},
    {"Left", "pad.dpleft"},
    {"Right", "pad.dpright"},
    {"Circle", "pad.east"},
    {"Triangle", "pad.north"},
    {"L1", "pad.leftshoulder"},
    {"R1", "pad.rightshoulder"},
    {"L3", "pad.leftstick"},
    {"R3", "pad.rightstick"},
    {"Start", "pad.start"},
    {"Select", "pad.back"},
    {"LX", "pad.leftx deadzone=0.08"},
    {"LY", "pad.lefty deadzone=0.08"},
    {"RX", "pad.rightx deadzone=0.08"},
    {"RY", "pad.righty deadzone=0.08"},
    {"Cross", "pad.south"},
    {"Square", "pad.west"},
    {"L2", "pad.lefttrigger"},
    {"R2", "pad.righttrigger"},
    {"R2", "pad.paddle1"},
    {"L2", "pad.paddle2"},
};

// The triggers drive Cross and Square, which accelerate and brake in a race, while the south and
// west buttons take over R2 and L2 for shifting. Swapping rows to match the button names would
// change the driving controls.
constexpr Row kGamepadRace[] = {
    {"Cross", "pad.righttrigger"},
    {"Square", "pad.lefttrigger"},
    {"R2", "pad.south | pad.paddle1"},
    {"L2", "pad.west | pad.paddle2"},
    {"Circle", "pad.east"},
    {"R1", "pad.north"},
    {"L1", "pad.rightstick"},
    {"Triangle", "pad.leftshoulder"},
    {"Start", "pad.start"},
    {"Left", "pad.dpleft"},
    {"Right", "pad.dpright"},
    {"Up", "pad.dpup"},
    {"Down", "pad.dpdown"},
    {"LX", "pad.leftx deadzone=0.08"},
    {"LY", "pad.lefty deadzone=0.08"},
    {"RX", "pad.rightx deadzone=0.08"},
    {"RY", "pad.righty deadzone=0.08"},
};

// Serves both menus and races; make_race_preset() takes Select out again for the race.
constexpr Row kWheel[] = {
    {"LX", "joy.axis0"},
    {"Cross", "joy.axis1 pedal invert"},
    {"Square", "joy.axis2 pedal invert"},
    {"R1", "joy.button4"},
    {"L1", "joy.button5"},
    {"Circle", "joy.button1"},
    {"Triangle", "joy.button3"},
    {"Start", "joy.button9"},
    {"Select", "joy.button8"},
    {"Up", "joy.hat0.up"},
    {"Down", "joy.hat0.down"},
    {"Left", "joy.hat0.left"},
    {"Right", "joy.hat0.right"},
};

// Keys deliver on or off, so they are bound to the halves "LX-" and "LX+" and not to the whole
// axis.
constexpr Row kKeyboardMenu[] = {
    {"Up", "key.Up"},
    {"Down", "key.Down"},
    {"Left", "key.Left"},
    {"Right", "key.Right"},
    {"Cross", "key.Return | key.W ramp=0.12"},
    {"Square", "key.S ramp=0.08"},
    {"Circle", "key.Space"},
    {"Triangle", "key.Escape | key.Backspace | key.AC_Back"},
    {"L1", "key.Q"},
    {"R1", "key.E"},
    {"L2", "key.Z"},
    {"R2", "key.C"},
    {"L3", "key.F"},
    {"R3", "key.G"},
    {"Start", "key.P | key.Pause"},
    {"Select", "key.Tab"},
    {"LX-", "key.A ramp=0.2"},
    {"LX+", "key.D ramp=0.2"},
    {"RX-", "key.Home"},
    {"RX+", "key.End"},
    {"RY-", "key.PageUp"},
    {"RY+", "key.PageDown"},
};

constexpr Row kKeyboardRace[] = {
    {"Cross", "key.W ramp=0.12 | key.Up ramp=0.12"},
    {"Square", "key.S ramp=0.08 | key.Down ramp=0.08"},
    {"LX-", "key.A ramp=0.2"},
    {"LX+", "key.D ramp=0.2"},
    {"Left", "key.Left"},
    {"Right", "key.Right"},
    {"Circle", "key.Space"},
    {"R2", "key.E"},
    {"L2", "key.Q"},
    {"Triangle", "key.R"},
    {"R1", "key.C"},
    {"L1", "key.X"},
    {"Start", "key.Escape | key.P | key.Pause | key.AC_Back"},
    {"RX-", "key.Home"},
    {"RX+", "key.End"},
    {"RY-", "key.PageUp"},
    {"RY+", "key.PageDown"},
};

// The key's name is everything after the first dot, so "key.." is the full stop key and "key.,"
// the comma.
constexpr Row kSecondKeysMenu[] = {
    {"Up", "key.I"},    {"Down", "key.K"},     {"Left", "key.J"},   {"Right", "key.L"},
    {"Cross", "key.O"}, {"Triangle", "key.U"}, {"Circle", "key.;"}, {"Square", "key.H"},
    {"L1", "key.,"},    {"R1", "key.."},       {"L2", "key.N"},     {"R2", "key.M"},
    {"Start", "key.'"}, {"Select", "key./"},
};

constexpr Row kSecondKeysRace[] = {
    {"Cross", "key.I ramp=0.12"},
    {"Square", "key.K ramp=0.08"},
    {"LX-", "key.J ramp=0.2"},
    {"LX+", "key.L ramp=0.2"},
    {"R2", "key.O"},
    {"L2", "key.U"},
    {"Circle", "key.M"},
    {"Triangle", "key.H"},
    {"R1", "key.."},
    {"L1", "key.,"},
    {"Start", "key.;"},
};

void add_rows(Profile& profile, std::span<const Row> rows) {
    for (const Row& row : rows) {
        profile.add(row.target, row.sources);
    }
}

// Bypasses make_preset(), so these profiles hold neither controller rows nor defaults for the
// extra controls.
Profile second_player_keys(std::span<const Row> rows) {
    Profile profile{"player2"};
    add_rows(profile, rows);
    return profile;
}

struct MenuAndRace {
    Profile menu;
    Profile race;

    const Profile& pick(bool for_race) const { return for_race ? race : menu; }
};

// Presets come with keyboard rows mixed in, and part_of() keeps just the wanted set. For "pad" and
// Controller that leaves the gamepad rows and any controller extras.
MenuAndRace preset_part(std::string_view kind, BindingSet set) {
    return {part_of(make_preset(kind), set), part_of(make_race_preset(kModernLayout, kind), set)};
}

struct BuiltIn {
    // As the first member it is read before the profiles below are built. If it came last, a
    // change made during the build could go unnoticed.
    int generation = extra_controls_generation();
    MenuAndRace pad = preset_part("pad", BindingSet::Controller);
    MenuAndRace wheel = preset_part("wheel", BindingSet::Controller);
    MenuAndRace keyboard = preset_part("keyboard", BindingSet::Keyboard);
    MenuAndRace second_keys{second_player_keys(kSecondKeysMenu),
                            second_player_keys(kSecondKeysRace)};
    Profile whole_pad = make_preset(pad_preset());
    // Gives layout() something to refer to for kinds without built-in controller bindings.
    Profile empty;
};

// A rebuild assigns into the same object, so a reference obtained from layout() stays valid but
// shows the new bindings. Pointers or iterators into its binding list do not survive that.
const BuiltIn& built_in() {
    static BuiltIn cache;
    if (cache.generation != extra_controls_generation()) {
        cache = BuiltIn();
    }
    return cache;
}

MenuRaceCopy& installed_race_copy() {
    // Created on first use, so a function can be installed even while other static objects are
    // still being initialised.
    static MenuRaceCopy copy;
    return copy;
}

}  // namespace

std::string_view pad_preset() {
    return "pad";
}

std::string_view device_kind_preset(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::Wheel:
        return "wheel";
    case DeviceKind::Keyboard:
        return "keyboard";
    case DeviceKind::Joystick:
        return "joystick";
    default:
        return pad_preset();
    }
}

const std::vector<std::string_view>& race_layout_names() {
    static const std::vector<std::string_view> names = {kModernLayout, kOriginalLayout};
    return names;
}

void add_wheel(Profile& profile) {
    add_rows(profile, kWheel);
}

void add_extra_defaults(Profile& profile, std::string_view kind, bool race) {
    for (const ExtraDefault& extra : extra_control_defaults()) {
        // Every preset carries the keyboard's rows, so it carries the keyboard's extras too.
        if (extra.race == race && (extra.preset == kind || extra.preset == "keyboard")) {
            profile.add(extra_control(extra.index).to_string(), extra.binding);
        }
    }
}

// Any kind other than "wheel" and "keyboard", including "joystick", receives the gamepad rows. The
// keyboard rows are added in every case.
Profile make_preset(std::string_view kind) {
    Profile profile{std::string(kind)};
    if (kind == "wheel") {
        add_wheel(profile);
    } else if (kind != "keyboard") {
        add_rows(profile, kGamepadMenu);
    }
    add_rows(profile, kKeyboardMenu);
    add_extra_defaults(profile, kind, false);
    return profile;
}

Profile make_race_preset(std::string_view layout, std::string_view kind) {
    if (layout == kOriginalLayout) {
        // Carries a name but no bindings: under this layout PlayerBindings::set() reads the menu
        // bindings instead.
        return {kOriginalLayout};
    }
    Profile profile{kModernLayout};
    if (kind == "wheel") {
        add_wheel(profile);
        profile.remove_target(PadTarget::of(PadButton::Select));
    } else if (kind != "keyboard") {
        add_rows(profile, kGamepadRace);
    }
    add_rows(profile, kKeyboardRace);
    add_extra_defaults(profile, kind, true);
    return profile;
}

// The kind matters only for the controller set; for the keyboard set `second_keys` decides. The
// result belongs to the shared cache, so callers copy it before editing.
const Profile& layout(DeviceKind kind, bool race, BindingSet set, bool second_keys) {
    const BuiltIn& profiles = built_in();
    if (set == BindingSet::Keyboard) {
        return (second_keys ? profiles.second_keys : profiles.keyboard).pick(race);
    }
    // A joystick has no built-in controller bindings and does nothing until custom ones are
    // stored.
    if (kind == DeviceKind::Keyboard || kind == DeviceKind::Joystick) {
        return profiles.empty;
    }
    return (kind == DeviceKind::Wheel ? profiles.wheel : profiles.pad).pick(race);
}

// The pad's menu preset before the split, with gamepad and keyboard rows together.
const Profile& pad_layout() {
    return built_in().whole_pad;
}

// Returns a list because an installed function may turn one binding into several or none. By
// default there is exactly one, with source and options unchanged.
std::vector<Binding> menu_race_copy(const Binding& binding) {
    if (installed_race_copy()) {
        return installed_race_copy()(binding);
    }
    // The original layout looks back on R3; every other race profile does so on L1.
    Binding copy = binding;
    if (copy.target == PadTarget::of(PadButton::R3)) {
        copy.target = PadTarget::of(PadButton::L1);
    }
    return {copy};
}

// Affects only copies made from now on; race profiles already stored by begin_custom() stay as
// they are. An empty function brings back the default rule.
void set_menu_race_copy(MenuRaceCopy copy) {
    installed_race_copy() = std::move(copy);
}

}  // namespace trov
