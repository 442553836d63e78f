/*
 * Drives a whole input manager with SDL virtual joysticks and hand-made key events, then checks
 * the pads, actions, saved text and motor commands that come out. A test changes a device, runs a
 * frame so that SDL's events reach the manager, and reads the players afterwards. Wheel forces go
 * to a fake motor, while rumble and trigger effects are recorded by the virtual device itself. The
 * manager, the devices and SDL depend on each other, so they are built and torn down in a fixed
 * order.
 */
#include "input/input_manager.h"

#include <gmock/gmock.h>

#include "core/documents/ini.h"
#include "input/evaluation.h"
#include "tests/input/virtual_device.h"
#include "tests/support/log_capture.h"

namespace trov {
namespace {

using test::VirtualDevice;
using testing::ElementsAre;
using testing::HasSubstr;

// Tests that count frames to reach a time limit depend on this step: 13 frames are 0.26 s.
constexpr double kFrame = 0.02;

// Kept outside the fake haptic, so a test can still read it after the manager has dropped the
// haptic. A level of -1 means that none was sent, which differs from a motor told to stop with 0.
struct WheelMotor {
    int spring = -1;
    int constant = -1;
    int starts = 0;
};

class FakeHaptic final : public Haptic {
public:
    explicit FakeHaptic(WheelMotor& motor) : motor(motor) {}
    std::string name() const override { return "Motor"; }
    bool supports(Effect) const override { return true; }
    void disable_autocenter() override {}
    // The effect's own number serves as its id, so creating an effect needs no bookkeeping.
    int create(Effect effect) override { return static_cast<int>(effect); }
    // The count is at least 1 after the increment, so the result converts to true.
    bool run(int) override { return ++motor.starts; }

    // The id is ignored, and whatever is not the spring is recorded as the constant force.
    bool update(int, Effect effect, int level) override {
        (effect == Effect::Spring ? motor.spring : motor.constant) = level;
        return true;
    }

private:
    WheelMotor& motor;
};

// The manager is declared last and the motor before it, so the motor outlives the fake haptics
// that hold a reference to it.
class Input : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SDL_Init(SDL_INIT_GAMEPAD)) << SDL_GetError();
        int count = 0;
        SDL_free(SDL_GetJoysticks(&count));
        // A real controller could take a player's place and upset the expected device choice.
        // Skipping here keeps the test body from running, but TearDown still runs, with an empty
        // input pointer.
        if (count > 0) {
            GTEST_SKIP() << "a real controller is plugged in";
        }
        input = std::make_unique<InputManager>();
        // Set before a device is plugged in, so that a wheel opens the fake motor and not a real
        // haptic device.
        input->feedback.force_feedback.open_haptic = [this](SDL_Joystick*) {
            return std::make_unique<FakeHaptic>(motor);
        };
    }

    // The manager goes first, while its devices still exist. The virtual devices call SDL in their
    // destructors, so they must go before SDL_Quit.
    void TearDown() override {
        input.reset();
        plugged.clear();
        SDL_Quit();
    }

    // Runs one frame, so the manager has already seen the device on return. The reference stays
    // valid when more devices are plugged in, because the vector holds pointers and only those
    // move.
    VirtualDevice& plug(const char* name, SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMEPAD,
                        Uint16 vendor = 0, Uint16 product = 0) {
        plugged.push_back(std::make_unique<VirtualDevice>(name, type, vendor, product));
        frame();
        return *plugged.back();
    }

    // SDL_UpdateJoysticks turns the changes made to virtual devices into events, which are all
    // handled before the update. Changes made between two frames are therefore seen together, in
    // one update.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            SDL_UpdateJoysticks();
            for (SDL_Event event; SDL_PollEvent(&event);) {
                input->handle_event(event);
            }
            input->update(kFrame);
        }
    }

    // Hands a key-down straight to the manager, bypassing SDL's queue and leaving SDL's own
    // keyboard state unchanged. No key-up follows.
    void tap(SDL_Scancode code) {
        SDL_Event event{};
        event.type = SDL_EVENT_KEY_DOWN;
        event.key.scancode = code;
        input->handle_event(event);
    }

    void configure(const std::string& text) { input->load(IniDocument::parse(text)); }

    std::string saved() const {
        IniDocument doc;
        input->save(doc);
        return doc.serialize();
    }

    const InputPlayer& one() const { return input->players[0]; }

    test::LogCapture log;
    WheelMotor motor;
    std::vector<std::unique_ptr<VirtualDevice>> plugged;
    std::unique_ptr<InputManager> input;
};

TEST_F(Input, AGamepadPlaysAndIsReplacedWhenUnplugged) {
    VirtualDevice& first = plug("First pad");
    plug("Second pad");
    EXPECT_THAT(log.text(), HasSubstr("Input device connected: First pad (gamepad)"));
    first.button(SDL_GAMEPAD_BUTTON_SOUTH, true);
    frame();
    // By default the same button is Cross in the menus but R2 in a race.
    EXPECT_EQ(input->menu_pad().buttons, pad_bit(PadButton::Cross));
    EXPECT_EQ(one().race_pad.buttons, pad_bit(PadButton::R2));
    EXPECT_EQ(input->players[1].menu_pad.buttons, 0);

    first.unplug();
    frame();
    EXPECT_THAT(log.text(), HasSubstr("Input device disconnected: First pad"));
    // The second pad moves up to the first player, which leaves the second player without a
    // device.
    EXPECT_EQ(input->devices.device_name(0), "Second pad");
    EXPECT_EQ(input->devices.device_name(1), "No device");
}

TEST_F(Input, NamesAndTagsComeBeforeTheAutomaticChoice) {
    plug("Pad");
    plug("Wheel", SDL_JOYSTICK_TYPE_WHEEL);
    EXPECT_EQ(one().kind, DeviceKind::Wheel);
    // The filter matches part of a name in any letter case. It gives the wheel to the second
    // player, so the pad returns to the first.
    input->devices.set_device_filter(1, "WHE");
    EXPECT_EQ(input->devices.device_name(0), "Pad");
    // A binding that names a device claims it too: the pad leaves the first player, who falls back
    // to the keyboard.
    input->bindings.bind(1, PadTarget::of(PadButton::Start),
                         {.kind = InputSource::Kind::GamepadButton, .device = "Pad"}, false);
    EXPECT_EQ(input->devices.device_name(0), "Keyboard");
}

TEST_F(Input, AShortKeyPressCountsOnceAndRampsRise) {
    tap(SDL_SCANCODE_RETURN);
    tap(SDL_SCANCODE_D);
    frame();
    EXPECT_TRUE(input->devices.keyboard_last);
    EXPECT_EQ(input->menu_pad().pressure_of(PadButton::Cross), 255);
    // One update of 0.02 s raises the steering only to 0.1, while the button bound to a key is at
    // full pressure at once.
    EXPECT_FLOAT_EQ(one().race_pad.axis_fine(PadAxis::LX), 0.1f);
    frame();
    EXPECT_EQ(input->menu_pad().buttons, 0);
    EXPECT_EQ(one().race_pad.axis_fine(PadAxis::LX), 0.0f);
}

TEST_F(Input, AxesAreShapedByTheirOptions) {
    configure(
        "[player1]\ncontroller=auto\nrace=zv3\nsteering_curve=2\n[player1.bindings]\n"
        "LX=pad.leftx\nRX=pad.rightx deadzone=0.1 saturation=0.9 curve=2\n"
        "Cross=pad.righttrigger\nStart=joy.button-1 | joy.axis-1 pedal | joy.hat-1.up");
    VirtualDevice& pad = plug("Pad");
    pad.axis(SDL_GAMEPAD_AXIS_LEFTX, 0.54f);
    pad.axis(SDL_GAMEPAD_AXIS_RIGHTX, 0.5f);
    pad.axis(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, -0.9f);  // a twentieth of its travel
    frame();
    EXPECT_NEAR(one().menu_pad.axis_fine(PadAxis::LX), 0.54f, 1e-3);
    // The steering options shape the race pad alone; the menu pad keeps the raw 0.54.
    EXPECT_NEAR(one().race_pad.axis_fine(PadAxis::LX), 0.291667f, 1e-3);
    // The dead zone and saturation map 0.5 to (0.5 - 0.1) / (0.9 - 0.1) = 0.5, and the curve
    // squares that to 0.25.
    EXPECT_NEAR(one().menu_pad.axis_fine(PadAxis::RX), 0.25f, 1e-3);
    // A trigger at 5 percent is too little for a menu press, yet the race pad takes it as a light
    // Cross.
    EXPECT_EQ(one().menu_pad.buttons, 0);
    EXPECT_EQ(one().race_pad.buttons, pad_bit(PadButton::Cross));
}

TEST_F(Input, APedalReportedAsCentredWaitsUntilItMoves) {
    VirtualDevice& wheel = plug("Wheel", SDL_JOYSTICK_TYPE_WHEEL);
    wheel.axis(0, 0.1f);  // makes it report all its axes
    frame();
    // An untouched pedal reads 0, the middle of its range, which would count as half pressed. It
    // is ignored until its value changes.
    EXPECT_EQ(one().race_pad.buttons, 0);
    wheel.axis(1, -0.5f);
    frame();
    // This pedal is fully pressed at -1, so -0.5 is three quarters of its travel: 0.75 * 255 =
    // 191.
    EXPECT_EQ(one().race_pad.pressure_of(PadButton::Cross), 191);
    EXPECT_FALSE(one().race_pad.held(PadButton::Square));
}

TEST_F(Input, AnyGamepadWorksTheMenusWhenPlayerOneCannot) {
    configure("[player1]\ncontroller=Stick");
    plug("Stick", SDL_JOYSTICK_TYPE_FLIGHT_STICK);
    plug("Pad").button(SDL_GAMEPAD_BUTTON_DPAD_DOWN, true);
    frame();
    EXPECT_EQ(one().menu_pad.buttons, 0);
    // The manager's menu pad takes in the spare gamepad, while the first player's own pad still
    // reads only the stick.
    EXPECT_EQ(input->menu_pad().buttons, pad_bit(PadButton::Down));
}

TEST_F(Input, AChordFiresOnceAndKeepsItsInputsUntilEachIsReleased) {
    configure("[player1.actions]\nnext_song=pad.leftshoulder+pad.rightshoulder");
    VirtualDevice& pad = plug("Pad");
    pad.button(SDL_GAMEPAD_BUTTON_LEFT_SHOULDER, true);
    pad.button(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER, true);
    frame();
    EXPECT_TRUE(one().pressed(PadAction::NextSong));
    frame();
    EXPECT_FALSE(one().pressed(PadAction::NextSong));
    pad.button(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER, false);
    frame();
    // One released button ends the action, but the left shoulder is still down and must not reach
    // the menu pad as an ordinary press.
    EXPECT_EQ(one().actions_held, 0);
    EXPECT_EQ(one().menu_pad.buttons, 0);
}

TEST_F(Input, AChordBoundWhileHeldFiresOnlyAtItsNextPress) {
    configure("[player1.actions]\nnext_song=pad.leftshoulder+pad.rightshoulder");
    VirtualDevice& pad = plug("Pad");
    frame();  // the old chord is seen released
    pad.button(SDL_GAMEPAD_BUTTON_NORTH, true);
    pad.button(SDL_GAMEPAD_BUTTON_WEST, true);
    frame();
    Chord chord;
    ASSERT_TRUE(Chord::parse("pad.north+pad.west", chord));
    // Both buttons are already down, so the new chord has to be seen released before it can fire.
    input->bindings.bind_chord(0, PadAction::NextSong, chord, true);
    frame();
    EXPECT_THAT(one().actions.of(PadAction::NextSong), ElementsAre(chord));
    EXPECT_FALSE(one().pressed(PadAction::NextSong));
    pad.button(SDL_GAMEPAD_BUTTON_WEST, false);
    frame();
    pad.button(SDL_GAMEPAD_BUTTON_WEST, true);
    frame();
    EXPECT_TRUE(one().pressed(PadAction::NextSong));

    // The chord is still held here, so clearing it must also end the held action.
    input->bindings.clear_chords(0, PadAction::NextSong, BindingSet::Controller);
    frame();
    EXPECT_TRUE(one().actions.of(PadAction::NextSong).empty());
    EXPECT_EQ(one().actions_held, 0);
}

TEST_F(Input, CaptureTakesTheFurthestAxisAndTagsOtherDevices) {
    plug("Pad");
    VirtualDevice& box = plug("A button box with a long name", SDL_JOYSTICK_TYPE_THROTTLE);
    input->bindings.begin_capture(0);
    box.axis(0, 0.7f);
    box.axis(2, -0.9f);
    frame();
    const std::optional<Capture> capture = input->bindings.poll_capture();
    ASSERT_TRUE(capture);
    // Axis 2 wins because 0.9 is further from rest than 0.7, whatever the sign. The box is not the
    // first player's device, so its name is added, cut to 22 characters and two dots.
    EXPECT_EQ(input->bindings.describe(0, capture->source), "A button box with a lo..: Axis 2 -");

    input->bindings.begin_capture(1);
    // A diagonal is reduced to one direction, here right. For the second player the same box needs
    // no name.
    box.hat(SDL_HAT_RIGHTDOWN);
    frame();
    EXPECT_EQ(input->bindings.describe(1, input->bindings.poll_capture().value().source),
              "joy.hat0.right");

    // Escape ends the capture and is not itself captured.
    input->bindings.begin_capture(0);
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(input->bindings.capturing());
    EXPECT_FALSE(input->bindings.poll_capture());
}

TEST_F(Input, ACapturedChordAndCustomBindingsSurviveSaving) {
    VirtualDevice& pad = plug("Pad");
    input->bindings.begin_chord_capture(0);
    pad.axis(SDL_GAMEPAD_AXIS_LEFTX, 1);
    frame();
    pad.button(SDL_GAMEPAD_BUTTON_NORTH, true);
    tap(SDL_SCANCODE_Q);
    frame();
    // The chord is not ready while its inputs are held; it is delivered once they have been let
    // go.
    EXPECT_FALSE(input->bindings.poll_chord());
    pad.axis(SDL_GAMEPAD_AXIS_LEFTX, 0);
    pad.button(SDL_GAMEPAD_BUTTON_NORTH, false);
    frame();
    const Chord chord = input->bindings.poll_chord().value();
    // The first plus is the axis direction and the second joins the inputs. The Q key pressed
    // meanwhile is left out.
    EXPECT_EQ(chord.to_string(), "pad.leftx++pad.north");

    input->players[0].actions.bind(PadAction::RecenterView, chord, true);
    input->bindings.bind_race(1, PadTarget::of(PadButton::Circle),
                              {InputSource::Kind::Key, SDL_SCANCODE_B}, true);
    ForceFeedbackConfig forces;
    forces.strength = 1.25f;
    input->feedback.force_feedback.set_config(forces);
    input->steering.set_steering_curve(0, 0.456f);
    const std::string text = saved();

    // A fresh manager makes the saved text the only source of the settings. It is constructed
    // before the old one is destroyed, so the two exist together for a moment.
    input = std::make_unique<InputManager>();
    configure(text);
    // Saving again must give identical text, so values are rounded when written: 0.456 comes back
    // as 0.46.
    EXPECT_EQ(saved(), text);
    EXPECT_THAT(one().actions.of(PadAction::RecenterView), ElementsAre(chord));
    EXPECT_THAT(text, HasSubstr("Circle = key.B\n"));
    EXPECT_THAT(text, HasSubstr("Start = key.;\n"));
    EXPECT_EQ(input->steering.steering_curve(0), 0.46f);
    EXPECT_EQ(input->feedback.force_feedback.config().strength, 1.25f);
}

TEST_F(Input, AnOlderFileIsCarriedOver) {
    plug("Home-made rig", SDL_JOYSTICK_TYPE_FLIGHT_STICK);
    configure(
        "[player1]\npreset=wheel\ndevice=Home-made rig\nsteering_deadzone=nan\n"
        "[player1.bindings]\nCross=key.X | joy.button2\n"
        "[player2]\npreset=classic\n[race]\nbuttons=auto");
    // The old preset decides the kind, although SDL reports a flight stick.
    EXPECT_EQ(one().kind, DeviceKind::Wheel);
    EXPECT_EQ(one().steering_deadzone, 0.08f);
    EXPECT_TRUE(input->players[1].race_reads_menu);
    // The old binding mixed a key and a joystick button. Each half moves to the section for its
    // own kind of device.
    EXPECT_THAT(saved(), HasSubstr("[player1.wheel.bindings]\nCross = joy.button2\n"));
    EXPECT_THAT(saved(), HasSubstr("[player1.keyboard.bindings]\nCross = key.X\n"));
}

/// Only "xinput", in any letter case, picks the other driver, and the choice is never written.
TEST_F(Input, TheXboxDriverIsReadButNotWritten) {
    struct Case {
        std::string file;
        bool xinput;
    };
    const Case cases[] = {
        {"[input]\nxbox_driver = XInput\n", true},   {"", false},
        {"[input]\nxbox_driver = xinput\n", true},   {"[input]\nxbox_driver = rawinput\n", false},
        {"[input]\nxbox_driver = xinput2\n", false},
    };
    // The cases share one manager, so each false case that follows a true one also shows that
    // loading resets the choice.
    for (const Case& c : cases) {
        configure(c.file);
        EXPECT_EQ(input->devices.xinput_driver, c.xinput) << c.file;
        EXPECT_THAT(saved(), testing::Not(HasSubstr("xbox_driver"))) << c.file;
    }
}

TEST_F(Input, RumbleReachesThePadAndIsRepeatedAfterFocusReturns) {
    VirtualDevice& pad = plug("Pad");
    input->feedback.set_rumble(0, {.small = 200, .large = 100});
    input->feedback.window_focus_gained();
    // Motors holds the low frequency first, so large comes before small. Multiplying by 257
    // stretches 0 to 255 over 0 to 65535.
    const VirtualDevice::Motors wanted{100 * 257, 200 * 257};
    // SDL does not pass an unchanged rumble on to the device, so a different value, {1, 0}, goes
    // out before the repeat.
    EXPECT_THAT(pad.rumbles, ElementsAre(wanted, VirtualDevice::Motors{1, 0}, wanted));
}

TEST_F(Input, TriggerMotorsRunWhileTheWheelsSpin) {
    VirtualDevice& pad = plug("Pad");
    input->feedback.set_force_feedback(0, {.throttle_feel = 1});
    // These 0.4 s outlast the force feedback state, which gives one start and one stop; unchanged
    // levels are not sent again.
    frame(20);
    EXPECT_THAT(pad.trigger_rumbles,
                ElementsAre(VirtualDevice::Motors{0, 65535}, VirtualDevice::Motors{0, 0}));
}

TEST_F(Input, AdaptiveTriggersAreSentOnceAndCarryTheRumble) {
    VirtualDevice& pad = plug("Pad", SDL_JOYSTICK_TYPE_GAMEPAD, 0x054C, 0x0CE6);
    ASSERT_TRUE(input->devices.dualsense(0));
    input->feedback.set_rumble(0, {.small = 200, .large = 100});
    input->feedback.set_force_feedback(0, {.speed_kmh = 30});
    frame(20);
    // Here the small motor's 200 goes out as 255, while the plain pad in the rumble test gets 200.
    EXPECT_EQ(pad.rumbles.front(), VirtualDevice::Motors(100 * 257, 255 * 257));

    std::vector<std::uint8_t> block(47);
    block[0] = 0x0E;
    block[2] = 255;
    block[3] = 100;
    block[10] = 0x05;
    block[21] = 0x01;
    // 51 and 77 are the brake effect expected for 30 km/h in the feedback tests, and bytes 2 and 3
    // repeat the two motor levels.
    block[22] = 51;
    block[23] = 77;
    block[38] = 0x04;
    ASSERT_EQ(pad.effects.size(), 2u);
    EXPECT_EQ(pad.effects[0], block);
    // The second block follows when the state runs out within the 20 frames, and changes the brake
    // trigger's first byte.
    EXPECT_EQ(pad.effects[1][21], 0x05);
}

TEST_F(Input, WheelForcesEndAQuarterSecondAfterTheLastState) {
    VirtualDevice& wheel = plug("Wheel", SDL_JOYSTICK_TYPE_WHEEL);
    input->feedback.set_force_feedback(0, {.steer_force = 1});
    // The first 12 updates add up to 0.24 s, so the thirteenth still drives the motor. The next
    // one comes after 0.26 s and stops it.
    frame(13);
    EXPECT_EQ(motor.constant, 32767);
    EXPECT_EQ(motor.spring, 2949);
    // One start for each of the two effects: later updates change levels without restarting them.
    EXPECT_EQ(motor.starts, 2);
    frame();
    EXPECT_EQ(motor.constant, 0);
    EXPECT_EQ(motor.spring, 0);

    input->feedback.set_rumble(0, {255, 255});
    EXPECT_TRUE(wheel.rumbles.empty());
}

TEST_F(Input, AWheelThatLosesItsPlayerIsReleased) {
    // Keeps the second player from taking the wheel when the first gives it up.
    configure("[player2]\ncontroller=keyboard");
    plug("Wheel", SDL_JOYSTICK_TYPE_WHEEL);
    input->feedback.set_force_feedback(0, {.steer_force = 1});
    frame();
    ASSERT_EQ(motor.constant, 32767);
    input->devices.set_device_filter(0, "keyboard");
    frame();
    // Only two frames have passed since the state was set, so losing the player stops the motor
    // here, not the time limit.
    EXPECT_EQ(motor.constant, 0);
}

TEST(Tilt, TheRollFollowsTheDisplayAndIsSmoothed) {
    EXPECT_EQ(platform::accel_to_display({1, 2, 3}, -90), (Vec3{2, -1, 3}));
    InputPlayer player;
    player.update_tilt({-1, 1, 0}, kFrame);
    EXPECT_FLOAT_EQ(player.tilt, 1.0f);
    player.update_tilt({0, 1, 0}, kFrame);
    // The first sample is taken as it is, and the level one after it leaves 0.449 of the tilt.
    // That equals e to the power -0.8 and belongs to a step of 0.02 s.
    EXPECT_NEAR(player.tilt, 0.449f, 1e-3);
}

}  // namespace
}  // namespace trov
