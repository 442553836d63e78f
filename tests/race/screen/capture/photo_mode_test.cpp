/*
 * Checks photo mode over a standing race: opening and leaving it, moving the camera, its menu, the
 * samples that build up a picture, and saving it. The fixture holds the race's camera, cars and
 * history, and hands them to the photo mode through race() at each call. A test opens with begin,
 * then runs frames of buttons through update, whose PhotoStep tells what happened. Moving the
 * camera or changing the picture restarts the samples and drops a save asked for, so a test that
 * needs a steady camera first lets time pass without input.
 */
#include "race/screen/capture/photo/photo_mode.h"

#include <cmath>

#include <gmock/gmock.h>

#include "app/ui/input/menu_input.h"
#include "core/files/host_files.h"
#include "input/touch/touch_controls.h"
#include "pad/pad_state.h"
#include "race/camera/camera_rig.h"
#include "race/screen/capture/car_history.h"
#include "tests/race/screen/fake_field.h"
#include "tests/race/screen/fake_vehicle.h"
#include "tests/race/screen/photo_stage.h"
#include "tests/support/allocations/allocation_count.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov::race_screen {
namespace {

using testing::HasSubstr;

sim::VehicleState at(float x, float z) {
    sim::VehicleState state;
    state.position = {x, 0, z};
    return state;
}

/// A race of the player and two opponents, seen from a chase camera behind the player.
class PhotoRaceTest : public testing::Test {
protected:
    // The player went from z 1 to z 0 in the last tick, and the drawn state at z 0.5 matches the
    // fraction of 0.5 in race(). The opponents stand at x 10 and 20, so a position alone tells
    // which car was used.
    PhotoRaceTest() {
        player.state_ = at(0, 0);
        previous = at(0, 1);
        drawn = at(0, 0.5f);
        field.cars.labels_ = {"a", "b"};
        field.cars.states_ = {at(10, 0), at(20, 0)};
        camera.mode = race::CameraMode::chase;
        camera.eye = {0, 2, 6};
        camera.view = render::look_at(camera.eye, {0, 0, 0}, {0, 1, 0});
        camera.fov = 0.8f;
    }

    // Built anew for each call, so that a test can change target, hides or rect between calls.
    // Changes to the camera come back to the fixture, which is how the tests can ask it for
    // free_view.
    CaptureRace race() {
        return {.camera = camera,
                .drawn_state = drawn,
                .previous_state = previous,
                .player = &player,
                .field = &field,
                .history = &history,
                .fraction = 0.5f,
                .tick_length = 1.0 / 60,
                .camera_target = target,
                .camera_hides_car = hides,
                .view_rect = rect};
    }

    /// A frame of photo mode with these buttons held and these menu presses.
    PhotoStep frame(std::uint16_t held, std::uint16_t pressed = 0, double dt = 1.0 / 60) {
        // Held buttons go to both the pad and the menu, while pressed ones reach the menu alone. A
        // tap on the pad therefore takes two frames, one with the button held and one without.
        PadState pad;
        pad.buttons = held;
        MenuInput menu;
        menu.held = held;
        menu.pressed = pressed;
        return photo.update(race(), {.pad = pad, .menu = menu, .dt = dt}, samples);
    }

    race::CameraRig camera;
    test::FakeVehicle player;
    test::FakeField field;
    sim::VehicleState previous;
    sim::VehicleState drawn;
    int target = -1;
    bool hides = false;
    UiRect rect{0, 0, 1280, 720};
    int samples = 0;
    CarHistory history;
    PhotoMode photo;
};

TEST(PhotoAllowed, RefusesWhereNoPhotoCanBeTaken) {
    const auto allowed = [](auto change) {
        CaptureFacts facts;
        change(facts);
        return photo_allowed(facts);
    };
    // No fact set means a photo is allowed; the refusals that follow set one fact each, so that
    // each is shown to be enough by itself.
    EXPECT_TRUE(allowed([](CaptureFacts&) {}));
    EXPECT_FALSE(allowed([](CaptureFacts& f) { f.online_race = true; }));
    EXPECT_FALSE(allowed([](CaptureFacts& f) { f.split_screen = true; }));
    EXPECT_FALSE(allowed([](CaptureFacts& f) { f.logger_run = true; }));
    EXPECT_FALSE(allowed([](CaptureFacts& f) { f.career_preview = true; }));
    EXPECT_FALSE(allowed([](CaptureFacts& f) { f.camera_editor = true; }));
    EXPECT_FALSE(allowed([](CaptureFacts& f) { f.demo_playing = true; }));
    EXPECT_FALSE(allowed([](CaptureFacts& f) { f.menu_backdrop = true; }));
    EXPECT_TRUE(allowed([](CaptureFacts& f) {
        f.replay_playing = true;
        f.attract_demo = true;
    })) << "a replay watched over an attract run may be photographed";
    // A replay lifts the refusal of an attract run, but not that of the camera editor.
    EXPECT_FALSE(allowed([](CaptureFacts& f) {
        f.replay_playing = true;
        f.camera_editor = true;
    }));
}

TEST_F(PhotoRaceTest, OpensAtTheChaseCameraAndClosesOnCircle) {
    const test::LogCapture log;
    photo.begin(race(), 0);
    ASSERT_TRUE(photo.open());
    EXPECT_FLOAT_EQ(photo.camera()->position.z, 6);
    EXPECT_TRUE(camera.free_view());
    EXPECT_EQ(photo.status(16.0f / 9), "Roadside, 1/60 s, f/5.6 25 mm, 16:9");
    // The order of these values is the order of the menu's rows, which other tests reach by
    // number: the shutter is row 1 and the grid is row 5.
    EXPECT_EQ(photo.menu_values(), (std::vector<std::string>{"Roadside", "1/60 s", "f/5.6", "16:9",
                                                             "Landscape", "Off"}));
    const PhotoStep step = frame(0, pad_bit(PadButton::Circle));
    EXPECT_TRUE(step.closed);
    EXPECT_FALSE(photo.open());
    EXPECT_FALSE(camera.free_view());
    EXPECT_THAT(log.text(), HasSubstr("Photo mode: on"));
    EXPECT_THAT(log.text(), HasSubstr("Photo mode: off"));
}

TEST_F(PhotoRaceTest, FromARoofCameraItStartsBehindTheFollowedCar) {
    hides = true;
    // Target 1 is the second opponent. The followed car comes out as 2 because car 0 is the
    // player, so opponents are numbered one higher there.
    target = 1;
    photo.begin(race(), 0);
    const race::PhotoCamera& shot = *photo.camera();
    // The race camera looks along -z, so behind is +z of the second opponent at (20, 0, 0).
    EXPECT_NEAR(shot.position.x, 20, 1e-4);
    EXPECT_NEAR(shot.position.y, 2.2f, 1e-4);
    EXPECT_NEAR(shot.position.z, 7, 1e-4);
    EXPECT_EQ(photo.followed_car(), 2);
}

TEST_F(PhotoRaceTest, PortraitStatusNamesItsLongerLens) {
    rect = {0, 0, 3, 4};
    // Chosen before photo mode opens, and kept by begin: the status at the end still shows the 4:3
    // portrait.
    test::PhotoStage::choose(photo, 2, race::PhotoOrientation::portrait,
                             race::PhotoAspect::classic);
    photo.begin(race(), 0);
    // Select is held for one frame and let go in the next, after which the menu is open. One Down
    // then leads to the shutter, and two steps Left take it from 1/60 s to 1/250 s.
    frame(pad_bit(PadButton::Select));
    frame(0);
    frame(0, pad_bit(PadButton::Down));
    frame(0, pad_bit(PadButton::Left));
    frame(0, pad_bit(PadButton::Left));
    EXPECT_EQ(photo.status(3.0f / 4), "Roadside, 1/250 s, f/2.8 41 mm, 4:3 portrait");
}

TEST_F(PhotoRaceTest, ATriangleTapLeavesButTheRollModifierDoesNot) {
    const std::uint16_t triangle = pad_bit(PadButton::Triangle);
    // The second argument is the buttons held at the moment of opening. Letting go of one of these
    // must not count as a tap, or the Triangle that was down at the start would close photo mode
    // at once.
    photo.begin(race(), triangle);
    EXPECT_FALSE(frame(0).closed) << "a Triangle held while opening is let go";
    frame(triangle);
    // Triangle closes when it is let go, not when it goes down, since only then is it known
    // whether L1 was used with it. This hold rolled the camera, so its release closes nothing; the
    // plain tap after it does.
    frame(triangle | pad_bit(PadButton::L1), 0, 0.2);
    EXPECT_NE(photo.camera()->roll, 0) << "Triangle with L1 rolls";
    EXPECT_FALSE(frame(0).closed);
    frame(triangle);
    EXPECT_TRUE(frame(0).closed);
}

TEST_F(PhotoRaceTest, UpAndDownMoveTheCameraForwardAndBackWhileTheMenuIsClosed) {
    photo.begin(race(), 0);
    const float start = photo.camera()->position.z;
    frame(pad_bit(PadButton::Up), 0, 0.1);
    const float ahead = photo.camera()->position.z;
    EXPECT_LT(ahead, start - 0.3f) << "the camera looks along -z";
    frame(pad_bit(PadButton::Down), 0, 0.1);
    frame(pad_bit(PadButton::Down), 0, 0.1);
    // Measured from the place reached with Up, so the two frames of Down must bring the camera
    // back by more than 0.3 m each on average.
    EXPECT_GT(photo.camera()->position.z, ahead + 0.6f);

    frame(pad_bit(PadButton::Select));
    frame(0);
    ASSERT_TRUE(photo.menu_open());
    const float still = photo.camera()->position.z;
    frame(pad_bit(PadButton::Up), 0, 0.1);
    EXPECT_FLOAT_EQ(photo.camera()->position.z, still) << "the menu's rows take Up and Down";
}

TEST_F(PhotoRaceTest, TheMenuWrapsAndOnlyThePictureRowsRestartTheSamples) {
    photo.begin(race(), 0);
    frame(pad_bit(PadButton::Select));
    frame(0);
    ASSERT_TRUE(photo.menu_open());
    frame(0, pad_bit(PadButton::Up));
    // Up from row 0 wraps to the last of the six rows, and the Down further on wraps from there
    // back to row 0.
    EXPECT_EQ(photo.menu_row(), 5);
    // With no input for 1.5 s the camera counts as steady, which the grid check needs: otherwise
    // steady() would be false whatever the grid did.
    frame(0, 0, 1.5);
    ASSERT_TRUE(photo.steady());
    frame(0, pad_bit(PadButton::Right));
    EXPECT_EQ(photo.grid(), race::PhotoGrid::thirds);
    EXPECT_TRUE(photo.steady()) << "the grid lies over the picture";
    frame(0, pad_bit(PadButton::Cross));
    EXPECT_TRUE(photo.save_requested());
    frame(0, pad_bit(PadButton::Down));
    // Both directions in one frame settle on a step up, from 0 to 1. The followed car changes the
    // picture, so the samples start again and the save asked for above is dropped.
    frame(0, pad_bit(PadButton::Right) | pad_bit(PadButton::Left));
    EXPECT_EQ(photo.camera()->follow, 1) << "Right and Left together step up";
    EXPECT_FALSE(photo.steady());
    EXPECT_FALSE(photo.save_requested());
}

TEST_F(PhotoRaceTest, DownAndUpTogetherLeaveTheMenuOnItsRow) {
    photo.begin(race(), 0);
    frame(pad_bit(PadButton::Select));
    frame(0);
    ASSERT_TRUE(photo.menu_open());
    frame(0, pad_bit(PadButton::Down));
    ASSERT_EQ(photo.menu_row(), 1);
    frame(0, pad_bit(PadButton::Down) | pad_bit(PadButton::Up));
    EXPECT_EQ(photo.menu_row(), 1) << "Down steps on and Up steps back";
    // Up and Down are both applied before Right. Were the step taken between them, it would land
    // on row 2 and change the aperture, leaving the shutter as it was.
    frame(0, pad_bit(PadButton::Down) | pad_bit(PadButton::Up) | pad_bit(PadButton::Right));
    EXPECT_EQ(photo.camera()->shutter, 5) << "the row's step follows both";
}

TEST_F(PhotoRaceTest, ATouchGestureCountsAsUseEvenWhenTheCameraStaysPut) {
    // A full count of samples makes the photo finished, which the legend needs before it hides.
    samples = PhotoMode::kSamples;
    TouchControls touch;
    // Stands in for frame(), which passes no touch controls. The gesture is set before each update
    // because update takes it and puts the zoom back to 1.
    const auto touched = [&](float pinch, double dt) {
        touch.zoom = pinch;
        PadState pad;
        MenuInput menu;
        return photo.update(race(), {.pad = pad, .menu = menu, .touch = &touch, .dt = dt}, samples);
    };
    photo.begin(race(), 0);
    frame(0, 0, 11);
    ASSERT_TRUE(photo.steady());
    ASSERT_FALSE(photo.legend_shown(samples)) << "a finished photo left alone hides its legend";
    // A pinch that cannot scale leaves the camera where it is, but the player is at it.
    touched(0, 1.0 / 60);
    // The camera must still be steady here, so that the legend's return can come from the gesture
    // and not from a move.
    ASSERT_TRUE(photo.steady());
    EXPECT_TRUE(photo.legend_shown(samples));
    EXPECT_EQ(touch.zoom, 1) << "the gesture is taken";
    // A zoom of 1 is no gesture, so these 11 s count as time left alone and the legend hides
    // again.
    touched(1, 11);
    EXPECT_FALSE(photo.legend_shown(samples));
}

TEST_F(PhotoRaceTest, HoldingSquareFocusesOncePerHold) {
    photo.begin(race(), 0);
    const std::uint16_t square = pad_bit(PadButton::Square);
    // The hold is timed by dt: 0.3 s is too short and 0.6 s is enough. At 0.9 s nothing more
    // comes, and after a release the same two frames are needed again.
    EXPECT_TRUE(frame(square, 0, 0.3).toasts.empty());
    const PhotoStep focused = frame(square, 0, 0.3);
    EXPECT_EQ(focused.toasts, std::vector<std::string>{"Nothing under the crosshair to focus on"});
    EXPECT_TRUE(frame(square, 0, 0.3).toasts.empty());
    frame(0);
    frame(square, 0, 0.3);
    EXPECT_EQ(frame(square, 0, 0.3).toasts.size(), 1u);
}

TEST_F(PhotoRaceTest, CarsFallBackToTheirLastTicksUntilTheHistoryHoldsTwo) {
    // Without a history the state is blended from the last two ticks: half a tick back between z 1
    // and z 0 gives 0.5. Car 0 is the player and car 2 the second opponent.
    EXPECT_FLOAT_EQ(car_state_at(race(), 0, -0.5f).position.z, 0.5f);
    EXPECT_FLOAT_EQ(car_state_at(race(), 2, 0).position.x, 20);
    for (int tick = 0; tick < 3; ++tick) {
        player.state_ = at(0, static_cast<float>(-tick));
        field.cars.states_[0] = at(10, static_cast<float>(-tick));
        history.record(race());
    }
    // The three ticks recorded put the cars at z 0, -1 and -2. One and a half ticks back from the
    // last is -2 + 1.5 = -0.5, and two ticks back is the first one, at 0.
    EXPECT_FLOAT_EQ(car_state_at(race(), 0, -1.5f).position.z, -0.5f);
    EXPECT_FLOAT_EQ(car_state_at(race(), 1, -2).position.z, 0);
    EXPECT_EQ(history.ticks().count(), 3u);
}

TEST_F(PhotoRaceTest, TheHistoryReusesItsStorageOnceFull) {
    for (int tick = 0; tick < 20; ++tick) {
        history.record(race());
    }
    // The ticks recorded so far may allocate, as the history takes its room then. Those counted
    // from here must overwrite old entries in place, so the count stays at kEntries.
    const std::size_t before = test::allocation_count();
    for (int tick = 0; tick < 20; ++tick) {
        history.record(race());
    }
    EXPECT_EQ(test::allocation_count(), before);
    EXPECT_EQ(history.ticks().count(), race::PhotoHistory::kEntries);
}

TEST_F(PhotoRaceTest, SamplesWaitForASteadyCameraAndStopAtSixtyFour) {
    photo.begin(race(), 0);
    // The second argument is the number of samples drawn so far. Just after opening the camera is
    // not yet steady, so the race is drawn as usual and the samples are to start over.
    SampleRequest next = photo.request(race(), 0);
    EXPECT_EQ(next.kind, SampleRequest::Kind::draw_normally);
    EXPECT_TRUE(next.restart);
    // A second without input makes the camera steady, and the ticks recorded below give the sample
    // past states to draw from.
    frame(0, 0, 1.0);
    for (int tick = 0; tick < 4; ++tick) {
        history.record(race());
    }
    next = photo.request(race(), 5);
    ASSERT_EQ(next.kind, SampleRequest::Kind::draw_sample);
    // 1/60 s is one tick, ending on the frozen frame half a tick before the latest.
    EXPECT_GE(next.sample.time, -1.5f);
    EXPECT_LE(next.sample.time, -0.5f);
    // Each begin_sample needs its end_sample: between them the cars stand at the sample's time,
    // and the end puts the frozen state back at z 0.5.
    photo.begin_sample(race(), next.sample);
    EXPECT_TRUE(photo.sampling());
    EXPECT_TRUE(photo.opponent_state(race(), 0).has_value());
    photo.end_sample(race());
    EXPECT_FALSE(photo.sampling());
    EXPECT_FLOAT_EQ(drawn.position.z, 0.5f) << "the frozen state is drawn again";
    EXPECT_EQ(photo.request(race(), 64).kind, SampleRequest::Kind::done);
}

TEST_F(PhotoRaceTest, ASaveAskedForTooSoonIsDroppedByAMoveOrByLeaving) {
    photo.begin(race(), 0);
    // Fewer than 64 samples, so Cross cannot save yet and leaves a request that waits for the
    // rest.
    samples = 10;
    PhotoStep step = frame(0, pad_bit(PadButton::Cross));
    EXPECT_EQ(step.toasts, (std::vector<std::string>{std::string(kPhotoSavedWhenFinished)}));
    EXPECT_TRUE(photo.save_requested());
    EXPECT_FALSE(step.save_dropped);
    EXPECT_FALSE(frame(0).save_dropped) << "a still camera keeps the request";

    // The step reports the loss in the one frame where it happens, so the player is told of it a
    // single time.
    step = frame(pad_bit(PadButton::R2));
    EXPECT_FALSE(photo.save_requested()) << "raising the camera changes the picture";
    EXPECT_TRUE(step.save_dropped);
    EXPECT_FALSE(frame(0).save_dropped) << "dropped once";

    frame(0, pad_bit(PadButton::Cross));
    step = frame(0, pad_bit(PadButton::Circle));
    EXPECT_TRUE(step.closed);
    EXPECT_TRUE(step.save_dropped) << "leaving before the 64th sample drops the save";

    // Opened anew, the photo mode holds no request from the last time, so leaving reports nothing
    // dropped.
    photo.begin(race(), 0);
    step = frame(0, pad_bit(PadButton::Circle));
    EXPECT_TRUE(step.closed);
    EXPECT_FALSE(step.save_dropped) << "nothing was asked for";

    photo.begin(race(), 0);
    frame(0, pad_bit(PadButton::Cross));
    PhotoStep closed;
    // Closing without an update has no step of its own to return, so the caller passes one in to
    // learn that a save was dropped.
    photo.close(race(), closed);
    EXPECT_TRUE(closed.save_dropped) << "closed from elsewhere, as the export page does";
}

TEST_F(PhotoRaceTest, SavingWritesThePictureAsAPng) {
    const test::TempDir folder;
    const std::vector<std::uint32_t> pixels(4 * 2, 0xff2040ffu);
    const std::string path = folder.path("trov-photo.png");
    EXPECT_EQ(photo.save(&pixels, 4, 2, path), "Photo saved");
    // The file is read back and decoded, so the test rests on what is on the disc and not on the
    // returned text alone.
    const std::optional<Bytes> bytes = read_host_file(path);
    ASSERT_TRUE(bytes);
    const video::PngImage image = video::decode_png(*bytes, 16);
    EXPECT_EQ(image.width, 4u);
    EXPECT_EQ(photo.save(nullptr, 0, 0, path), "Could not save the photo");
    // The folder does not exist and is not made for the photo, so the save fails with the same
    // text as one without pixels.
    EXPECT_EQ(photo.save(&pixels, 4, 2, folder.path("missing/photo.png")),
              "Could not save the photo");
}

TEST(PhotoFileName, CarriesTheLocalTimeToTheMillisecond) {
    // The milliseconds are padded to three digits, 7 becoming 007, so names from the same second
    // sort in the order of their times.
    EXPECT_EQ(photo_file_name("20261230-020304", 7), "trov-photo-20261230-020304-007.png");
    EXPECT_EQ(photo_file_name("", 7), "trov-photo.png");
}

}  // namespace
}  // namespace trov::race_screen
