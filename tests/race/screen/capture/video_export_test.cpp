/*
 * Exercises the video export without a renderer, from its settings and timing arithmetic up to
 * whole PNG exports and the page that starts them. The PngExport fixture opens a real export in a
 * temporary folder but supplies the picture and the sample count itself, so the frame loop runs
 * with no view behind it. record_frame() shows the order of calls an export expects: samples are
 * drawn until it wants no more, next() says what follows, then each tick hands over its sound.
 * finish() closes the files and returns the message for the player, so the tests read files only
 * after it.
 */
#include "race/screen/capture/export/video_export.h"

#include <gmock/gmock.h>

#include "app/ui/input/menu_input.h"
#include "core/documents/ini.h"
#include "core/files/host_files.h"
#include "pad/pad_state.h"
#include "race/camera/camera_rig.h"
#include "race/screen/capture/export/export_page.h"
#include "race/screen/capture/photo_race.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace trov::race_screen {
namespace {

using testing::HasSubstr;

TEST(ExportSettings, ReadsWhatTheConfigurationHoldsAndFallsBackOtherwise) {
    const ExportSettings plain = ExportSettings::read(IniDocument::parse(""));
    EXPECT_TRUE(plain.mp4);
    EXPECT_EQ(plain.height, 1080);
    EXPECT_EQ(plain.width(), 1920);
    EXPECT_EQ(plain.shutter, 180);
    const test::LogCapture log;
    // Values outside a table are handled in two ways. Height and shutter move to a neighbour: 135
    // lies 45 from both 90 and 180, and the smaller wins. Samples does not: 48 lies between 32 and
    // 64, yet the result is 16, with a warning in the log.
    const ExportSettings odd = ExportSettings::read(IniDocument::parse(
        "[video_export]\noutput = png\nfps = 60fps\nheight = 360\naspect = 4:3\n"
        "shutter = 135\nsamples = 48\nreflections = 16\nsound = off\nmusic = off\n"));
    EXPECT_THAT(log.warnings(), testing::HasSubstr("config.ini: [video_export] samples = 48 is "
                                                   "not one of 16, 32, 64; 16 is used"));
    EXPECT_FALSE(odd.mp4);
    EXPECT_EQ(odd.fps, 60) << "the leading digits count";
    EXPECT_EQ(odd.height, 480) << "360 reads as 480";
    EXPECT_EQ(odd.width(), 640);
    EXPECT_EQ(odd.shutter, 90) << "a tie keeps the smaller";
    EXPECT_EQ(odd.samples, 16);
    EXPECT_EQ(odd.reflections, 16);
    EXPECT_FALSE(odd.sound);
    // The round trip must write the corrected values, so the 360 that was read comes back as 480.
    // Music keeps its own "off" although sound is off as well.
    IniDocument written;
    odd.write(written);
    const ExportSettings again = ExportSettings::read(written);
    EXPECT_EQ(again.height, 480);
    EXPECT_FALSE(again.wide);
    EXPECT_EQ(written.get("video_export", "music"), "off");
}

TEST(ExportSettings, StepsStayInTheirTables) {
    ExportSettings s;
    s.height = 480;
    // step() returns false when nothing changed, which is how a caller learns that the end of the
    // table was reached.
    EXPECT_FALSE(s.step(ExportRow::size, -1, true)) << "480 is the smallest";
    // 480 x 16 / 9 is 853.3, and the width comes out as the even 854. Video in yuv420p needs even
    // sides, because its colour planes are halved both ways.
    EXPECT_EQ(s.width(), 854);
    s.samples = 64;
    EXPECT_FALSE(s.step(ExportRow::samples, 1, true));
    s.height = 1080;
    s.wide = false;
    EXPECT_EQ(s.width(), 1440);
    // The last argument tells whether MP4 can be written. Without it the row shows PNG frames and
    // refuses to step, but the stored choice stays MP4.
    EXPECT_FALSE(s.step(ExportRow::output, 1, false)) << "no MP4 in this build";
    EXPECT_TRUE(s.mp4);
    s.sound = false;
    // Music depends on sound: with sound off its row shows a dash and cannot be stepped.
    EXPECT_FALSE(s.step(ExportRow::music, 1, true));
    EXPECT_EQ(s.value(ExportRow::music, true), "-");
    EXPECT_EQ(s.value(ExportRow::size, true), "1080p  (1440 x 1080)");
    EXPECT_EQ(s.value(ExportRow::output, false), "PNG frames");
}

TEST(ExportTiming, FramesCoverEveryTickAndOneMore) {
    // The arguments are replay ticks, ticks a second and frames a second. At 30 fps a frame spans
    // 60 / 30 = 2 ticks, so 3600 ticks give 1800 frames, plus one for the picture after the last
    // tick.
    const ExportTiming minute = export_timing(3600, 60, 30);
    EXPECT_EQ(minute.ticks_per_frame, 2);
    EXPECT_EQ(minute.frames, 1801u);
    EXPECT_EQ(clock_text(3600.0 / 60), "1:00");
    EXPECT_EQ(export_timing(30, 60, 30).frames, 16u);
    EXPECT_EQ(export_timing(30, 60, 60).frames, 31u);
    // 3725.4 seconds are 1 hour, 2 minutes and 5 seconds. The fraction is dropped, the hour
    // appears only when there is one, and negative times show as zero.
    EXPECT_EQ(clock_text(3725.4), "1:02:05");
    EXPECT_EQ(clock_text(-3), "0:00");
}

TEST(ExportReadme, TheSoundGoesBesideTheFramesOnlyWhenRecorded) {
    // Each .pngs file holds many PNG pictures back to back, which is why the line reads them with
    // image2pipe. The concat list must stay in quotes, or a shell would take its bars for pipes.
    EXPECT_EQ(export_ffmpeg_line(30, "frames-000.pngs|frames-001.pngs", true),
              "ffmpeg -framerate 30.000 -f image2pipe -c:v png -i "
              "\"concat:frames-000.pngs|frames-001.pngs\" -i audio.wav -c:v libx264 -pix_fmt "
              "yuv420p -crf 16 -c:a aac -b:a 192k -shortest video.mp4");
    EXPECT_EQ(export_ffmpeg_line(60, "frames-000.pngs", false),
              "ffmpeg -framerate 60.000 -f image2pipe -c:v png -i \"concat:frames-000.pngs\" "
              "-c:v libx264 -pix_fmt yuv420p -crf 16 video.mp4");
}

/// A PNG export of a small replay, with pictures from the test instead of a view.
class PngExport : public testing::Test {
protected:
    std::unique_ptr<VideoExport> open(std::size_t ticks, int fps = 30,
                                      const std::string& name = "video") {
        // Returns null when the export could not be opened, so callers assert on the pointer
        // before using it. The toasts are dropped here.
        ExportPlan plan;
        plan.base_path = folder.path(name);
        plan.settings.mp4 = false;
        plan.settings.fps = fps;
        plan.settings.height = 480;
        plan.settings.samples = 16;
        plan.replay_ticks = ticks;
        std::vector<std::string> toasts;
        std::unique_ptr<VideoExport> e = VideoExport::open(plan, toasts);
        if (e) {
            // Each picture is 8 x 4 pixels of plain grey, whatever size the plan asks for. The
            // hooks are set before begin().
            e->read_picture = [](std::vector<std::uint32_t>& pixels, int& w, int& h) {
                w = 8;
                h = 4;
                pixels.assign(32, 0xff808080u);
                return true;
            };
            // The hook reads the fixture's counter through `this`, so the export must not outlive
            // the fixture.
            e->accumulated = [this] { return held; };
            e->begin({}, 0);
        }
        return e;
    }

    /// One video frame: its samples drawn, then its ticks with their sound.
    void record_frame(VideoExport& e) {
        race::CameraRig camera;
        sim::VehicleState drawn;
        const sim::VehicleState previous;
        const CaptureRace race{.camera = camera, .drawn_state = drawn, .previous_state = previous};
        // Accumulation starts afresh for each video frame. Without the reset the export would be
        // told that the new frame already has its samples.
        held = 0;
        while (e.more(0)) {
            const SampleRequest next = e.request(race, held);
            // A failed ASSERT leaves only this helper, and the calling test carries on.
            ASSERT_EQ(next.kind, SampleRequest::Kind::draw_sample);
            e.begin_sample(race, next.sample);
            // The count rises between begin_sample() and end_sample(), so that end_sample()
            // already sees the sample just drawn.
            ++held;
            e.end_sample(race);
        }
        ASSERT_EQ(e.next({.playing = true}), VideoExport::Next::advance);
        for (int i = 0; i < e.ticks_per_frame(); ++i) {
            e.tick_sound([](std::int16_t* out, std::size_t frames, bool) {
                // The sound is interleaved stereo, so `frames` sample frames take twice as many
                // values.
                std::fill(out, out + 2 * frames, std::int16_t{1000});
            });
        }
    }

    test::TempDir folder;
    int held = 0;
};

TEST_F(PngExport, WritesItsFramesSoundAndReadme) {
    const test::LogCapture log;
    std::unique_ptr<VideoExport> e = open(4);
    ASSERT_TRUE(e);
    // Four ticks at two a frame make 4 / 2 + 1 = 3 frames.
    EXPECT_EQ(e->frames_total(), 3u);
    for (int frame = 0; frame < 3; ++frame) {
        record_frame(*e);
    }
    EXPECT_EQ(e->finish(false), "Video exported: 3 frames saved");
    EXPECT_THAT(log.text(), HasSubstr("Video export: 3 frames at 30.000 fps, 854 x 480, 180 "
                                      "degree shutter, 16 samples, into "));
    EXPECT_THAT(log.text(), HasSubstr("Video export: done, 3 frames in "));
    const Bytes wav = folder.read("video/audio.wav");
    // record_frame() feeds two ticks for each of the three frames, the last included: 44 bytes of
    // header and 6 x 800 x 4 of sound, 19244 in all. 800 is 48000 / 60, and 4 is two channels of
    // 16 bits.
    EXPECT_EQ(wav.size(), 44u + 6 * 800 * 4) << "800 stereo frames a tick";
    const std::string readme = folder.read_text("video/README.txt");
    EXPECT_THAT(readme, HasSubstr("3 frames at 30.000 fps (2 replay ticks each), 854 x 480, 16 "
                                  "renders each, 180 degree shutter.\n"));
    EXPECT_THAT(readme, HasSubstr("\"concat:frames-000.pngs\" -i audio.wav"));
}

TEST_F(PngExport, EachTickRunsAloneAndTheFrameTimeCoversThemAll) {
    const double tick = 1.0 / 60 * 1.000001;
    const struct {
        int fps;
        int ticks;
    } cases[] = {{30, 2}, {60, 1}};
    for (const auto& c : cases) {
        // Both cases share the temporary folder, so each export gets a name of its own.
        std::unique_ptr<VideoExport> e = open(40, c.fps, "video" + std::to_string(c.fps));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->ticks_per_frame(), c.ticks) << c.fps;
        EXPECT_DOUBLE_EQ(e->tick_time(), tick) << c.fps;
        EXPECT_DOUBLE_EQ(e->frame_time(), tick * c.ticks)
            << c.fps << " fps: the scenery fades by the frame's ticks, not by its last";
        e->finish(true);
    }
}

TEST_F(PngExport, ACancelKeepsWhatWasSaved) {
    std::unique_ptr<VideoExport> e = open(40);
    ASSERT_TRUE(e);
    record_frame(*e);
    record_frame(*e);
    // The cancel wins although the replay is still playing. next() only reports it; finish(true)
    // then closes the export and counts the two frames recorded.
    EXPECT_EQ(e->next({.cancel_pressed = true, .playing = true}), VideoExport::Next::cancelled);
    EXPECT_EQ(e->finish(true), "Video export cancelled: 2 frames saved");
}

TEST_F(PngExport, TheReplaysEndLeavesItsLastFrameToDraw) {
    std::unique_ptr<VideoExport> e = open(2);
    ASSERT_TRUE(e);
    record_frame(*e);
    // Two ticks make two frames, and the first frame has used up both ticks. The replay then
    // stands paused at its end, which must lead to one more picture and not be taken for a cancel.
    EXPECT_EQ(e->next({.paused = true, .at_end = true}), VideoExport::Next::sample);
    EXPECT_EQ(e->next({.paused = true, .playing = true}), VideoExport::Next::cancelled)
        << "a pause before the end is the player's";
}

TEST_F(PngExport, AFullDiskFailsTheExport) {
    const test::LogCapture log;
    std::unique_ptr<VideoExport> e = open(400);
    ASSERT_TRUE(e);
    {
        const test::FileSizeLimit limit(4096);
        // One frame brings 2 x 3200 bytes of sound, so the first already passes the 4096 allowed.
        // Recording goes on regardless, and finish() is where the failure shows. It has to run
        // inside this block, while the limit still holds.
        for (int frame = 0; frame < 3; ++frame) {
            record_frame(*e);
        }
        EXPECT_THAT(e->finish(false), HasSubstr("Video export failed"))
            << "a cut sound file is no export";
    }
    EXPECT_THAT(log.text(), HasSubstr("Video export: failed"));
}

TEST(ExportOpen, AFolderThatCannotBeMadeIsNoExport) {
    const test::TempDir folder;
    folder.write("file", std::string_view("x"));
    ExportPlan plan;
    // "file" is an ordinary file, so no folder can be made beneath it.
    plan.base_path = folder.path("file/video");
    plan.settings.mp4 = false;
    std::vector<std::string> toasts;
    EXPECT_FALSE(VideoExport::open(plan, toasts));
    EXPECT_EQ(toasts, std::vector<std::string>{"Could not make the video folder"});
}

TEST(ExportPage, RowsWrapAndTheBackButtonsClose) {
    ExportPage page;
    page.open(IniDocument::parse(""));
    EXPECT_EQ(page.row, static_cast<int>(ExportRow::record));
    const PadState pad;
    const auto press = [&](PadButton button, bool mp4 = true) {
        // Every press is one update with a fresh menu input, so no button carries over into the
        // next.
        MenuInput menu;
        menu.pressed = pad_bit(button);
        return page.update({.menu = menu, .pad = pad, .mp4_available = mp4});
    };
    // The page opens on row 9, Record. The first press reaches Back, row 10, and the second wraps
    // to row 0.
    press(PadButton::Down);
    press(PadButton::Down);
    EXPECT_EQ(page.row, 0) << "from Back down to Output";
    EXPECT_EQ(press(PadButton::Right, false).toast,
              "MP4 is only on Windows, Android and Mac for now: PNG frames");
    // The same press now changes the format and asks for the settings to be saved; the refused one
    // before it only gave a toast.
    EXPECT_TRUE(press(PadButton::Right).save_settings);
    EXPECT_FALSE(page.settings.mp4);
    press(PadButton::Up);
    EXPECT_EQ(page.row, 10);
    press(PadButton::Up);
    EXPECT_TRUE(press(PadButton::Cross).start);
    press(PadButton::Triangle);
    EXPECT_FALSE(page.is_open());
}

TEST(ExportPage, APointerChoosesRowsAndTheirSides) {
    ExportPage page;
    page.open(IniDocument::parse(""));
    const UiRect box = export_page_box(640, 360);
    const PadState pad;
    const MenuInput menu;
    using Action = PointerInput::Action;
    const auto tap = [&](float x, int row) {
        const std::vector<Action> taps{
            {Action::Kind::tap, box.x + x, box.y + 27 + 17 * static_cast<float>(row) + 8}};
        return page.update({.menu = menu, .pad = pad, .pointer = taps, .mp4_available = true});
    };
    tap(250, static_cast<int>(ExportRow::samples));
    EXPECT_EQ(page.settings.samples, 32) << "the right side steps up";
    tap(20, static_cast<int>(ExportRow::samples));
    EXPECT_EQ(page.settings.samples, 16);
    EXPECT_TRUE(tap(150, static_cast<int>(ExportRow::record)).start);
    tap(150, static_cast<int>(ExportRow::back));
    EXPECT_FALSE(page.is_open());
}

}  // namespace
}  // namespace trov::race_screen
