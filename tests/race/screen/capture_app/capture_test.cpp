// Photos and videos of races in the running application, on the 3D renderer.

#include <filesystem>

#include <gmock/gmock.h>

#include "core/process/environment.h"
#include "input/input_manager.h"
#include "race/screen/race_screen.h"
#include "render/gpu/device/gpu_context.h"
#include "tests/app/app_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/log_capture.h"
#include "tests/support/menu_presses.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "video/mp4/mp4_writer.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

// Runs the whole application with its renderer and judges it by its log, its files and its display
// state. A test writes its configuration first, calls race(), and then drives the screen with
// tap() or hold(), which update without drawing, or with frames where drawing must go on.
class Capture : public AppTest {
protected:
    Capture() {
        gpu = true;
        // The GPU needs a real display: the tests run under a virtual X server.
        unset_env("SDL_VIDEO_DRIVER");
        set_env("TROV_NO_ENV", "1");
    }
    ~Capture() override {
        // The application stops before the variables go, and they are removed so that a later test
        // in the same process does not inherit this preset.
        stop();
        unset_env("TROV_RACE");
        unset_env("TROV_NO_ENV");
    }

    /// Starts a race of the preset on the sample disc and runs it to its first pause.
    void race(const std::string& preset) {
        // The preset travels through the environment, so it has to be set before the application
        // starts and the race screen is made.
        set_env("TROV_RACE", preset);
        start({sample_disc_path()});
        ASSERT_TRUE(app->gpu) << "no 3D renderer here";
        app->push(std::make_unique<race_screen::RaceScreen>());
        ASSERT_TRUE(frames_until("Race: crestpark with", 600));
        for (int i = 0; i < 10; ++i) {
            frame();
        }
    }

    /// Runs frames until the log holds `text` (any of "a|b"), at most `most` of them.
    bool frames_until(const std::string& text, int most) {
        // The log is checked before each frame and once after the last, so a text already there
        // costs no frame. The log is never cleared, so waiting for something logged earlier in the
        // same test returns at once.
        for (int i = 0; i < most; ++i) {
            if (logged(text)) {
                return true;
            }
            frame();
        }
        return logged(text);
    }

    /// One menu press in an update of its own, without drawing a frame.
    void tap(PadButton button) {
        app->menu_input = test::pressing(pad_bit(button));
        app->top_screen()->update(*app, 0);
        // The input is cleared again, or the next frame would see the same press a second time.
        app->menu_input = {};
    }

    /// The video export's settings: `output` ("png" or "mp4"), 480 lines and 16 samples a frame.
    void export_settings(const std::string& output) {
        const std::string config =
            "[video_export]\noutput = " + output + "\nheight = 480\nsamples = 16\n";
        // Call this before race(), which starts the application.
        data.write("config.ini", std::string_view(config));
    }

    /// From the paused replay, the presses that open the video export and start it recording.
    void record_video() {
        // Select opens the menu over the paused replay, and four steps down reach the video
        // export. The first Cross opens its page, which starts on the Record row, so the second
        // Cross begins recording.
        tap(PadButton::Select);
        for (int i = 0; i < 4; ++i) {
            tap(PadButton::Down);
        }
        tap(PadButton::Cross);
        tap(PadButton::Cross);
    }

    /// An update of its own with player one's pad holding `buttons` and the right stick at
    /// (`rx`, `ry`), for `dt` seconds.
    void hold(std::uint16_t buttons, std::uint8_t rx, std::uint8_t ry, double dt) {
        PadState pad;
        pad.buttons = buttons;
        pad.axes[pad_index(PadAxis::RX)] = rx;
        pad.axes[pad_index(PadAxis::RY)] = ry;
        // The pad state goes both to player one and to the combined pad, and the menu input is
        // emptied so that no earlier press mixes in. A stick value of 0x80 is the centre.
        app->input->players[0].menu_pad = pad;
        app->input->any_pad = pad;
        app->menu_input = {};
        app->top_screen()->update(*app, dt);
    }

    bool logged(const std::string& text) const {
        const std::string all = log.text();
        std::size_t from = 0;
        // For "a|b" the first turn tests "a" and moves `from` to 2, and the second tests "b". The
        // alternatives are plain text, not patterns. An empty one matches any log, so a text must
        // not be empty or end in a bar.
        while (from <= text.size()) {
            const std::size_t bar = text.find('|', from);
            const std::string one = text.substr(from, bar == std::string::npos ? bar : bar - from);
            if (all.find(one) != std::string::npos) {
                return true;
            }
            if (bar == std::string::npos) {
                break;
            }
            from = bar + 1;
        }
        return false;
    }

    LogCapture log;
};

TEST_F(Capture, APhotoOfThePausedRace) {
    race("course=crestpark,event=ANST0001,auto=1,warp=5,pause=1");
    press(PadButton::R3);
    ASSERT_TRUE(frames_until("Photo mode: on", 5));
    // Tilted down onto the car, then Square held for half a second focuses on it.
    hold({}, 0x80, 0xff, 0.045);
    hold({}, 0x80, 0xff, 0.045);
    // Six updates of 0.1 seconds pass the half second that focusing takes. The update after the
    // loop lets Square go.
    for (int i = 0; i < 6; ++i) {
        hold(pad_bit(PadButton::Square), 0x80, 0x80, 0.1);
    }
    hold({}, 0x80, 0x80, 0.1);
    EXPECT_TRUE(logged("Photo mode: Roadside, panning with car 0")) << log.text();
    press(PadButton::Cross);
    ASSERT_TRUE(frames_until("Photo saved: ", 400)) << log.text();
    const std::string text = log.text();
    // 13 is the length of "Photo saved: ", and the path runs from there to the " (" that follows
    // it.
    const std::size_t at = text.find("Photo saved: ") + 13;
    const std::string path = text.substr(at, text.find(" (", at) - at);
    EXPECT_THAT(path, HasSubstr("/screenshots/trov-photo-"));
    EXPECT_EQ(run({"pngcheck", "-q", path}).status, 0);
    press(PadButton::Circle);
    EXPECT_TRUE(frames_until("Photo mode: off", 5));
}

/// The path in a log line after `head`, up to the first of `ends`.
std::string logged_path(const std::string& log, const std::string& head) {
    const std::size_t at = log.find(head);
    if (at == std::string::npos) {
        return {};
    }
    // The path ends at the first comma, space or line end, so this works only for paths without
    // those characters. A missing head gives an empty string.
    const std::size_t from = at + head.size();
    return log.substr(from, log.find_first_of(", \n", from) - from);
}

TEST_F(Capture, APngExportOfAReplayWithItsSound) {
    export_settings("png");
    race("course=crestpark,auto=1,warp=0.5,watch=1,pause=1");
    record_video();
    ASSERT_TRUE(frames_until("Video export: done", 2000)) << log.text();
    // Half a second of replay is 30 ticks, and at two ticks a frame that makes 30 / 2 + 1 = 16
    // frames.
    EXPECT_THAT(log.text(), HasSubstr("Video export: 16 frames at 30.000 fps, 854 x 480, 180 "
                                      "degree shutter, 16 samples, into "));
    EXPECT_THAT(log.text(), HasSubstr("Video export: done, 16 frames in "));
    const std::string folder = logged_path(log.text(), "Video export: done, 16 frames in ");
    ASSERT_FALSE(folder.empty());
    const ProcessResult sound =
        run({"ffprobe", "-v", "error", "-show_entries", "stream=sample_rate,channels,duration_ts",
             "-of", "compact", folder + "audio.wav"});
    // 24000 sample frames are the 30 ticks at 800 each. The last picture has no ticks after it and
    // so adds no sound.
    EXPECT_THAT(sound.out, HasSubstr("sample_rate=48000|channels=2|duration_ts=24000"));
    const ProcessResult split = run({"ffmpeg", "-v", "error", "-f", "image2pipe", "-c:v", "png",
                                     "-i", folder + "frames-000.pngs", folder + "f%02d.png"});
    ASSERT_EQ(split.status, 0) << split.err;
    // ffmpeg numbers the pictures it writes from 1, so sixteen frames end at f16.png.
    for (int n = 1; n <= 16; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "f%02d.png", n);
        EXPECT_EQ(run({"pngcheck", "-q", folder + name}).status, 0) << name;
    }
    // The read-me's ffmpeg line, run as it stands in the folder, makes the video.
    const std::string readme = data.read_text(folder.substr(data.path().size() + 1) + "README.txt");
    const std::size_t line = readme.find("ffmpeg ");
    ASSERT_NE(line, std::string::npos) << readme;
    const std::string command = readme.substr(line, readme.find('\n', line) - line);
    // The command names its files without a folder, so it has to run from inside the export. A
    // shell is needed for the cd and for the quotes around the concat list.
    const ProcessResult made =
        run({"sh", "-c", "cd '" + folder + "' && " + command + " -loglevel error"});
    ASSERT_EQ(made.status, 0) << made.err;
    const ProcessResult counted =
        run({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v", "-show_entries",
             "stream=nb_read_frames", "-of", "csv=p=0", folder + "video.mp4"});
    // Sixteen pictures at 30 fps last 0.533 seconds against 0.5 of sound. The count shows that
    // -shortest in the command costs no picture.
    EXPECT_EQ(counted.out, "16\n");
}

TEST_F(Capture, AnMp4ExportOfAReplayWithItsSound) {
    if (!video::Mp4Writer::available()) {
        GTEST_SKIP() << "this build has no H.264 encoder";
    }
    export_settings("mp4");
    race("course=crestpark,auto=1,warp=0.5,watch=1,pause=1");
    record_video();
    ASSERT_TRUE(frames_until("Video export: done", 2000));
    // For an MP4 the log names the video file itself, not a folder as for PNG frames.
    const std::string file = logged_path(log.text(), "Video export: done, 16 frames in ");
    ASSERT_THAT(file, testing::EndsWith(".mp4"));
    const ProcessResult probe =
        run({"ffprobe", "-v", "error", "-count_frames", "-show_entries",
             "stream=codec_name,width,height,pix_fmt,nb_read_frames,r_frame_rate,color_primaries,"
             "color_transfer,color_space,sample_rate,channels,duration",
             "-of", "compact", file});
    // ffprobe prints fields in its own order, not in the order asked for, so these texts must
    // follow its output.
    EXPECT_THAT(probe.out, HasSubstr("codec_name=h264|width=854|height=480|pix_fmt=yuv420p"));
    EXPECT_THAT(probe.out, HasSubstr("color_space=bt709|color_transfer=bt709|"
                                     "color_primaries=bt709|r_frame_rate=30/1"));
    EXPECT_THAT(probe.out, HasSubstr("nb_read_frames=16"));
    EXPECT_THAT(probe.out, HasSubstr("codec_name=aac|sample_rate=48000|channels=2"));
    // Decodes the whole file and throws the result away. At this log level only errors are
    // printed, so any output at all means a damaged stream.
    const ProcessResult decoded = run({"ffmpeg", "-v", "error", "-i", file, "-f", "null", "-"});
    EXPECT_EQ(decoded.out + decoded.err, "");
}

TEST_F(Capture, AnExportEndsWholeWhenCancelledLeftOrOutOfDisk) {
    export_settings("png");
    race("course=crestpark,auto=1,warp=3,watch=1,pause=1");
    record_video();
    // Three seconds are 180 ticks, hence 180 / 2 + 1 = 91 frames, long enough to be interrupted.
    ASSERT_TRUE(logged("Video export: 91 frames at"));
    const std::string folder = logged_path(log.text(), " samples, into ");
    // Until the export is whole, its folder has a temporary name.
    const std::string segment = logged_path(log.text(), ", written as ") + "frames-000.pngs";
    const auto written = [&segment] {
        // With an error code a file that does not exist yet is no exception. A size above zero is
        // required too, because the file may exist before any picture has reached it.
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(segment, missing);
        return !missing && size > 0;
    };
    for (int i = 0; i < 400 && !written(); ++i) {
        frame();
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    // Start cancels within this one update, so the log can be checked without running another
    // frame.
    tap(PadButton::Start);
    ASSERT_TRUE(logged("Video export: cancelled, ")) << log.text();
    EXPECT_FALSE(logged("Video export: cancelled, 0 frames"));
    const std::string segment_in_place = folder + "frames-000.pngs";
    EXPECT_FALSE(app->resolution.held()) << "the pace and the scale are given back";
    // Both the sound and the pictures must still be readable after the cancel, though the
    // recording stopped partway.
    EXPECT_EQ(run({"ffprobe", "-v", "error", folder + "audio.wav"}).status, 0);
    EXPECT_EQ(run({"ffmpeg", "-v", "error", "-f", "image2pipe", "-c:v", "png", "-i",
                   segment_in_place, "-f", "null", "-"})
                  .status,
              0);

    {
        // Writing stops at 300 kB, as on a full disk.
        const FileSizeLimit limit(300'000);
        // record_video() starts from a paused replay, and Start pauses it again after the export
        // has ended.
        tap(PadButton::Start);
        record_video();
        ASSERT_TRUE(frames_until("Video export: failed", 300)) << log.text();
    }
    // logged_path() finds the first match, which would be the cancelled export. Cutting the log at
    // the last " samples, into " leaves the newest one.
    const std::string failed =
        logged_path(log.text().substr(log.text().rfind(" samples, into ")), " samples, into ");
    // Both exports may start within one second of the calendar: the second is numbered on.
    ASSERT_NE(failed, folder) << "an export never takes an earlier one's name";
    EXPECT_TRUE(std::filesystem::exists(folder)) << "the cancelled export is left whole";
    EXPECT_FALSE(std::filesystem::exists(failed)) << "a failed export leaves nothing";

    tap(PadButton::Start);
    record_video();
    frame();
    // Popping the screen while an export is recording has to end that export and release the
    // resolution.
    app->pop();
    frame();
    // The first export already logged "cancelled", so a plain search would pass without this one.
    // The pattern asks for a cancel that comes after the failure.
    EXPECT_THAT(log.text(), testing::ContainsRegex("Video export: failed(.|\n)*Video export: "
                                                   "cancelled"))
        << "leaving the race ends the export";
    EXPECT_FALSE(app->resolution.held());
}

TEST_F(Capture, AFilmReplayTakesAndGivesBackThePicture) {
    data.write("config.ini", std::string_view("[video]\nsuper_sampled_ps2 = 448p\n"));
    race("course=crestpark,auto=1,warp=3,watch=1");
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_EQ(app->display.imposed_aspect(), platform::Aspect::standard) << "the film is 4:3";
    tap(PadButton::Start);
    tap(PadButton::Select);
    // Five steps down reach the row just below the video export. Each Cross then moves the setting
    // on: 448p, 720p, off.
    for (int i = 0; i < 5; ++i) {
        tap(PadButton::Down);
    }
    tap(PadButton::Cross);
    EXPECT_TRUE(logged("Super Sampled PS2: 720p"));
    tap(PadButton::Cross);
    EXPECT_TRUE(logged("Super Sampled PS2: off"));
    EXPECT_FALSE(app->display.imposed_aspect().has_value());
    // The change applies at once in memory, while the file keeps 448p until the application stops.
    EXPECT_EQ(app->config.get("video", "super_sampled_ps2"), "off");
    EXPECT_EQ(saved_config().get("video", "super_sampled_ps2"), "448p")
        << "no frame of the race writes the file";
    stop();
    EXPECT_EQ(saved_config().get("video", "super_sampled_ps2"), "off")
        << "written once the race is over";
}

TEST_F(Capture, PhotoModeOverAFilmReplayGivesTheFilmItsHoldBack) {
    data.write("config.ini", std::string_view("[video]\nsuper_sampled_ps2 = 448p\n"));
    race("course=crestpark,auto=1,warp=3,watch=1");
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    ASSERT_TRUE(app->resolution.held()) << "the film keeps the scale";
    tap(PadButton::Start);
    press(PadButton::R3);
    ASSERT_TRUE(frames_until("Photo mode: on", 5));
    // Still for over a second, so that photo mode holds the scale of its own.
    for (int i = 0; i < 15; ++i) {
        // Fifteen turns of 0.1 seconds make 1.5 seconds with the sticks centred, past the second
        // that photo mode waits.
        hold({}, 0x80, 0x80, 0.1);
        frame();
    }
    EXPECT_FALSE(app->display.imposed_aspect().has_value()) << "the film gives way to photos";
    // held() does not tell who holds the scale. The missing aspect shows that the film has let go,
    // so the hold must be photo mode's.
    EXPECT_TRUE(app->resolution.held()) << "photo mode holds the scale itself";
    press(PadButton::Circle);
    ASSERT_TRUE(frames_until("Photo mode: off", 5));
    // No frame between the two holders may let the scale move.
    for (int i = 0; i < 3; ++i) {
        // The check comes before each frame, so the state right after photo mode closes is tested
        // as well. A gap of a single frame would fail here.
        EXPECT_TRUE(app->resolution.held()) << "frame " << i;
        frame();
    }
    EXPECT_EQ(app->display.imposed_aspect(), platform::Aspect::standard) << "the film is back";
    EXPECT_TRUE(app->resolution.held());
}

}  // namespace
}  // namespace trov::test
