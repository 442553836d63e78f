/*
 * Checks how video settings are read and described, and how the dynamic render scale reacts to
 * frame times. The settings tests parse short ini texts and compare the line describing them, with
 * values in force laid over the file's. The scale tests reset a DynamicScale and feed it
 * one-second windows of equal frames through a helper; the scale carries over from one run to the
 * next, so the order of the runs matters.
 */
#include <gmock/gmock.h>

#include "core/documents/ini.h"
#include "render/display/dynamic_scale.h"
#include "render/display/video_settings.h"

namespace trov::render {
namespace {

TEST(VideoSettings, DefaultsOnAComputer) {
    EXPECT_EQ(describe_video_settings({}, false),
              "fullscreen off, vsync on, limit_60fps off, msaa 4, anisotropy 4, render_scale auto, "
              "dynamic_resolution off, aspect 16:9, gamma 1.00, full_car_detail on, "
              "showroom_wheels on, sharp_menu_models on, car_reflections on, car_shadows on, "
              "heat_haze off, replay_vignette on, replay_trail on, depth_of_field high, "
              "super_sampled_ps2 off, original_res off, original_filter nearest, gpu auto, "
              "gpu_debug off");
}

TEST(VideoSettings, ValuesAreShownAsTheGameReadsThem) {
    // Letter case is ignored, an unknown word gives the default, and numbers are held to their
    // range: render_scale 9 becomes 4, gamma 0.1 becomes 0.5. A number is read as far as it goes,
    // so 1.5x is 1.5, but nan falls back to 1. The comma in each expected text makes sure that the
    // value ends there.
    const std::pair<std::string, std::string> cases[] = {
        {"fullscreen = ON", "fullscreen on,"},
        {"car_reflections = OFF", "car_reflections off,"},
        {"vsync = 0", "vsync off,"},
        {"gpu = off", "gpu 0,"},
        {"depth_of_field = Standard", "field standard,"},
        {"depth_of_field = low", "field high,"},
        {"render_scale = 9", "render_scale 4.00,"},
        {"gamma = 1.5x", "gamma 1.50,"},
        {"gamma = 0.1", "gamma 0.50,"},
        {"gamma = nan", "gamma 1.00,"},
        {"aspect = FILL", "aspect fill,"},
    };
    for (const auto& [line, shown] : cases) {
        EXPECT_THAT(describe_video_settings(IniDocument::parse("[video]\n" + line), false),
                    testing::HasSubstr(shown));
    }
}

TEST(VideoSettings, ValuesInForceOverTheSettings) {
    const IniDocument config = IniDocument::parse("[video]\nmsaa = 8\nrender_scale = 0.5");
    const VideoInForce command_line{.msaa = 1, .anisotropy = 1, .render_scale = 0.75f};
    const std::string line = describe_video_settings(config, false, command_line);
    EXPECT_THAT(line, testing::HasSubstr("msaa 1, anisotropy 1, render_scale 0.75,"));

    // This is an empty optional inside a set one: automatic scaling is itself in force and beats
    // the 0.5 of the file. A field that is not set lets the file's value through, as msaa 8 shows.
    const VideoInForce automatic{.render_scale = std::optional<float>()};
    EXPECT_THAT(describe_video_settings(config, false, automatic),
                testing::HasSubstr("msaa 8, anisotropy 4, render_scale auto,"));
    EXPECT_THAT(describe_video_settings(config, false),
                testing::HasSubstr("msaa 8, anisotropy 4, render_scale 0.50,"));
}

TEST(VideoSettings, ReplayEffectsAreReadInAnyCaseWithTheirDefaults) {
    const ReplayEffects defaults = read_replay_effects(IniDocument{});
    EXPECT_FALSE(defaults.heat_haze);
    EXPECT_TRUE(defaults.vignette);
    EXPECT_TRUE(defaults.trail);
    const ReplayEffects set = read_replay_effects(
        IniDocument::parse("[video]\nheat_haze = ON\nreplay_vignette = OFF\nreplay_trail = no\n"));
    EXPECT_TRUE(set.heat_haze);
    EXPECT_FALSE(set.vignette);
    EXPECT_TRUE(set.trail);  // only "off" turns it off
}

TEST(VideoSettings, DisplayLine) {
    // The rate is rounded, 59.94 to 60.
    EXPECT_EQ(describe_display(1920, 1080, true, 59.94, 0.75f, true),
              "window 1920x1080 pixels (full screen), 60 Hz, 3D at 75% of it (dynamic)");
    // A rate of 0 means unknown and a scale of 0 means no 3D, in which case the dynamic flag is
    // not mentioned either.
    EXPECT_EQ(describe_display(640, 360, false, 0, 0, true),
              "window 640x360 pixels, refresh rate unknown, 3D none");
}

/// Feeds whole one-second windows of equal frames.
float run(DynamicScale& dynamic, int windows, double frame_ms, double work_share = 0.5) {
    // Rounding up makes sure a window is filled: 16 ms frames need 62.5 for a second, so 63 are
    // fed, or 1008 ms.
    for (int frame = 0; frame < windows * std::ceil(1000 / frame_ms); ++frame) {
        dynamic.frame(frame_ms, frame_ms * work_share);
    }
    return dynamic.scale();
}

TEST(DynamicScale, DropsOnlyWhenDrawingIsToBlame) {
    DynamicScale dynamic;
    dynamic.reset(1, 60, 0);
    // At 25 ms the frames miss the 16.67 ms of a 60 Hz refresh, but drawing takes only 2.5 ms of
    // each, so a lower scale would not help.
    EXPECT_FLOAT_EQ(run(dynamic, 2, 25, 0.1), 1);
    dynamic.frame(300, 300);
    EXPECT_FLOAT_EQ(run(dynamic, 5, 25), 1) << "the windows after a hitch do not count";
    EXPECT_FLOAT_EQ(run(dynamic, 1, 25), 0.8f);
    // Nine more windows at 100 ms take the scale down to 0.5, where it must stop.
    EXPECT_FLOAT_EQ(run(dynamic, 9, 100), 0.5f);
}

TEST(DynamicScale, ClimbsToItsLimitAndAvoidsAScaleThatFailed) {
    DynamicScale dynamic;
    // The last argument is the scale to start from. Five good windows at 0.05 each would lead from
    // 0.9 to 1.15, so the limit of 1 is what holds it.
    dynamic.reset(1, 60, 0.9f);
    EXPECT_FLOAT_EQ(run(dynamic, 5, 16), 1);

    dynamic.reset(1, 60, 0.8f);
    EXPECT_FLOAT_EQ(run(dynamic, 1, 16), 0.85f);
    // 18 ms is over the budget, so 0.85 counts as failed. The next 60 good windows stay at 0.8,
    // and only the one after them tries 0.85 again.
    EXPECT_FLOAT_EQ(run(dynamic, 1, 18), 0.8f);
    EXPECT_FLOAT_EQ(run(dynamic, 60, 16), 0.8f);
    EXPECT_FLOAT_EQ(run(dynamic, 1, 16), 0.85f);
}

TEST(DynamicScale, BudgetIsAWholeNumberOfRefreshes) {
    DynamicScale dynamic;
    dynamic.reset(1, 75, 0);
    // A refresh at 75 Hz lasts 13.33 ms. Frames of 26 ms fit into two of them, 26.67 ms, and so
    // keep the full scale.
    EXPECT_FLOAT_EQ(run(dynamic, 3, 26), 1);
}

}  // namespace
}  // namespace trov::render
