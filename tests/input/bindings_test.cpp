/*
 * Checks how text becomes input bindings, how it is written back, and how presets and player
 * changes build on it. Most cases add or bind a source to a target in a profile and then compare
 * the line the profile holds for that target. Chords and device tags are tested on their own,
 * since a source may carry either. The last tests work on whole layouts, including the extra
 * controls, which are shared by all layouts and must be cleared after use.
 */
#include <gtest/gtest.h>

#include "core/documents/ini.h"
#include "input/bindings/action_bindings.h"
#include "input/bindings/device_tag.h"
#include "input/bindings/extra_controls.h"
#include "input/bindings/player_bindings.h"

namespace trov {
namespace {

InputSource source(std::string_view text) {
    InputSource parsed;
    // A source that fails to parse is reported with its text, but the test carries on with
    // whatever was read.
    EXPECT_TRUE(InputSource::parse(text, parsed)) << text;
    return parsed;
}

/// The profile's line for one target.
std::string line(const Profile& profile, std::string_view target) {
    // Alternatives are joined in the order the profile holds them, and a target without bindings
    // gives an empty string.
    std::string text;
    for (const Binding& binding : profile.bindings) {
        if (binding.target.to_string() == target) {
            text += (text.empty() ? "" : " | ") + binding.source_with_options();
        }
    }
    return text;
}

TEST(PadState, KeepsFineAxesUntilTheByteIsWrittenAlone) {
    PadState pad;
    // Values beyond 1 are clamped, so 2.0 ends up as 255. A byte rests at 128: 0.3 adds 38 and
    // gives 166, and -0.5 takes away 64.
    pad.set_axis(PadAxis::LX, 2.0f);
    pad.set_axis(PadAxis::RX, 0.3f);
    pad.set_axis(PadAxis::RY, -0.5f);
    EXPECT_EQ(pad.axes, (std::array<std::uint8_t, 4>{255, 128, 166, 64}));
    // The exact value comes back, not the one the byte could give, 38 / 127.
    EXPECT_EQ(pad.axis_fine(PadAxis::RX), 0.3f);
    // Writing a byte directly bypasses set_axis, and the fine value must then follow the byte:
    // (192 - 128) / 127.
    pad.axes[1] = 192;
    EXPECT_EQ(pad.axis_fine(PadAxis::LY), 64.0f / 127.0f);
}

TEST(Bindings, LinesAreReadAndWrittenBack) {
    // Reading ignores case and writing uses one fixed spelling and order of options. Unknown
    // options, a device without a value, invert=0 and a deadzone that isn't a number are dropped,
    // while an infinite scale becomes 0. %20 and %7C keep a space and a bar inside a device name
    // from being taken as separators. A source that can't be read is left out without harming its
    // neighbours, so a line of nothing but such sources comes back empty.
    const std::pair<const char*, const char*> cases[] = {
        {"pad.Triangle", "pad.north"},
        {"Pad.LeftX-  DeadZone=0.1", "pad.leftx- deadzone=0.1"},
        {"KEY.ac_back|key.W ramp=0.12", "key.AC_Back | key.W ramp=0.12"},
        {"joy.axis1 pedal invert bogus=3 device", "joy.axis1 invert pedal"},
        {"joy.hat0.down | mouse.Middle | mouse.x+ | tilt-",
         "joy.hat0.down | mouse.middle | mouse.x+ | tilt-"},
        {"pad.south invert=0 device=My%20Pad%7C2", "pad.south device=My%20Pad%7C2"},
        {"pad.leftx deadzone=nan scale=inf", "pad.leftx scale=0"},
        {"pad. | joy.axis | joy.axis3x | joy.hat0 | joy.hat0.upleft | tiltx | tilt++", ""},
        {"mouse.x++ | mouse.back | mouse. | key.Nothing | ramp=0.2 key.A | |", ""},
    };
    for (const auto& [text, written] : cases) {
        Profile profile;
        // The target is trimmed and matched without regard to case too, so " cross " is found as
        // "Cross".
        profile.add(" cross ", text);
        EXPECT_EQ(line(profile, "Cross"), written) << text;
    }
    // A line whose target is unknown yields no bindings, however good its source.
    for (const char* target : {"extra1", "Extra5", "LZ", ""}) {
        EXPECT_TRUE(Binding::parse_line(target, "key.A").empty()) << target;
    }
}

TEST(Bindings, ChordsKeepPlusSignsThatBelongToASource) {
    // A plus may join two sources, mark an axis direction or belong to a key's name. In
    // pad.leftx++pad.south the first belongs to the axis and the second joins. A plus within a
    // device name is written %2B.
    for (const char* text :
         {"pad.leftx+", "pad.leftx++pad.south", "pad.south+pad.leftx+", "pad.leftx+pad.south",
          "joy.axis2+ device=Pad%2B2+joy.button1", "key.Keypad_++key.Q", "key.Q+key.Keypad_+/-",
          "key.Q+mouse.left", "key.A+key.B+key.C+key.D"}) {
        Chord chord;
        EXPECT_TRUE(Chord::parse(text, chord)) << text;
        EXPECT_EQ(chord.with_devices(), text);
    }
    // Refused are a plus with nothing on one side, a key combined with a pad button, and more than
    // four parts. A key with a mouse button is fine.
    for (const char* text :
         {"key.Q+", "+key.Q", "none", "key.Q+pad.south", "key.A+key.B+key.C+key.D+key.E", ""}) {
        Chord chord;
        EXPECT_FALSE(Chord::parse(text, chord)) << text;
    }
    Chord chord;
    // A source named twice counts once.
    ASSERT_TRUE(Chord::parse(" key.Q + key.Q ", chord));
    EXPECT_EQ(chord.to_string(), "key.Q");
}

TEST(Bindings, TagsFindTheirDeviceAgain) {
    // The fields are name, serial number and path. The two wheels have only their name, so the
    // second needs a number, while the pads are told apart by serial. Box#7 has a hash in its own
    // name, which must not be read as such a number.
    std::vector<DeviceId> devices = {{"Wheel", "", ""}, {"Pad", "a", ""},  {"Wheel", "", ""},
                                     {"Pad", "b", ""},  {"Box#7", "", ""}, {"Stick", "", "/dev/s"}};
    const char* tags[] = {"Wheel", "Pad@s:a", "Wheel#2", "Pad@s:b", "Box#7", "Stick@p:/dev/s"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(device_tag(devices, i), tags[i]);
        EXPECT_EQ(find_device_tag(devices, tags[i]), i);
    }
    // The order of devices can change between sessions. The serial still leads to the right pad,
    // and its label becomes "Pad 2" because it now comes second.
    std::swap(devices[1], devices[3]);
    EXPECT_EQ(find_device_tag(devices, "Pad@s:a"), 3);
    EXPECT_EQ(device_tag_label(devices, "Pad@s:a"), "Pad 2");
    EXPECT_EQ(device_tag_label(devices, "Wheel#3"), "Wheel 3");
    // Zero, a number beyond the wheels present, a missing number and one too large for an integer
    // all find nothing.
    for (const char* tag : {"Wheel#0", "Wheel#3", "Wheel#", "Wheel#99999999999"}) {
        EXPECT_EQ(find_device_tag(devices, tag), -1) << tag;
    }
}

TEST(Bindings, CapturedAxesGetOptionsThatSuitThem) {
    Profile profile = make_preset("pad");
    // The axis was captured moving down from a rest at 1, as a pedal does, so its whole travel is
    // used and inverted.
    profile.bind(PadTarget::of(PadButton::Cross), source("joy.axis1-"), true, {.rest = 1});
    // LX takes the whole axis with a small dead zone, and the half LX- loses its own bindings,
    // which would otherwise compete with it.
    profile.bind(PadTarget::of(PadAxis::LX), source("joy.axis0+"), true, {});
    profile.bind(PadTarget::of(PadButton::L2), source("pad.paddle1"), true, {});
    EXPECT_EQ(line(profile, "Cross"), "joy.axis1 invert pedal");
    EXPECT_EQ(line(profile, "LX"), "joy.axis0 deadzone=0.08");
    EXPECT_EQ(line(profile, "LX-"), "");
    // Binding L2 must leave its neighbour R2 as the preset had it.
    EXPECT_EQ(line(profile, "R2"), "pad.righttrigger | key.C");
}

TEST(Bindings, EveryPresetRowParsesAndExtrasReachTheCache) {
    // Counts the bindings of a layout. A preset row that failed to parse would add none and lower
    // the count.
    const auto size = [](DeviceKind kind, bool race, BindingSet set, bool second = false) {
        return layout(kind, race, set, second).bindings.size();
    };
    EXPECT_EQ(size(DeviceKind::Pad, false, BindingSet::Controller), 22u);
    EXPECT_EQ(size(DeviceKind::Pad, true, BindingSet::Controller), 19u);
    EXPECT_EQ(size(DeviceKind::Wheel, false, BindingSet::Controller), 13u);
    EXPECT_EQ(size(DeviceKind::Wheel, true, BindingSet::Controller), 12u);
    EXPECT_EQ(size(DeviceKind::Joystick, true, BindingSet::Controller), 0u);
    EXPECT_EQ(size(DeviceKind::Pad, false, BindingSet::Keyboard), 26u);
    EXPECT_EQ(size(DeviceKind::Pad, true, BindingSet::Keyboard), 22u);
    EXPECT_EQ(size(DeviceKind::Pad, false, BindingSet::Keyboard, true), 14u);
    EXPECT_EQ(size(DeviceKind::Pad, true, BindingSet::Keyboard, true), 11u);

    // The layouts have already been read above, so this also shows that a new default reaches them
    // afterwards. Index 1 is the control called Extra2.
    add_extra_control_default(1, "keyboard", true, "key.B");
    EXPECT_EQ(line(layout(DeviceKind::Pad, true, BindingSet::Keyboard, false), "Extra2"), "key.B");
    // The extra controls outlive the test, so they are cleared here, and the count returns to 22.
    clear_extra_controls();
    EXPECT_EQ(size(DeviceKind::Pad, true, BindingSet::Keyboard), 22u);
}

TEST(Bindings, CustomisingTheOriginalLayoutCopiesTheMenus) {
    constexpr DeviceKind kPad = DeviceKind::Pad;
    PlayerBindings bindings;
    bindings.set_race_layout(kPad, "zv3");
    EXPECT_TRUE(bindings.race_reads_menu(kPad));
    // A refused change must not turn the race layout into a custom one: it goes on reading the
    // menu bindings.
    EXPECT_FALSE(bindings.bind(kPad, true, PadTarget::of(PadAxis::LX), source("key.A"), true, {}));
    EXPECT_TRUE(bindings.race_reads_menu(kPad));

    // The first change that is accepted copies the menu bindings into a custom race layout and
    // applies the change there. L1 and RX- below come from that copy.
    ASSERT_TRUE(bindings.bind(kPad, true, PadTarget::of(PadAxis::RX), source("tilt"), true, {}));
    // Kept as a value of its own, so it can be compared after the reset.
    const Profile race = bindings.combined(kPad, true);
    EXPECT_FALSE(bindings.race_reads_menu(kPad));
    EXPECT_EQ(line(race, "L1"), "pad.leftshoulder | pad.rightstick | key.Q | key.G");
    EXPECT_EQ(line(race, "RX-"), "key.Home");

    // Resetting goes back to the chosen layout but doesn't discard the custom one, which
    // use_custom brings back with the same bindings.
    bindings.reset(kPad, true);
    EXPECT_EQ(bindings.combined(kPad, true).name, "zv3");
    bindings.use_custom(true);
    EXPECT_EQ(bindings.combined(kPad, true).bindings, race.bindings);
}

}  // namespace
}  // namespace trov
