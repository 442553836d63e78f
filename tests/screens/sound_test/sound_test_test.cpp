/*
 * Tests the engine speed simulation, then the effect list against a voice mixer, then the whole
 * sound screen in an app. The audio tests pull blocks out of the mixer to make time pass and count
 * the voices still active. Effects that end run out by themselves, so what is left after three
 * seconds is taken for loops, and zero means that the stop reached them.
 */
#include <gmock/gmock.h>

#include <array>

#include "audio/audio_engine.h"
#include "screens/sound_test/effect_list.h"
#include "screens/sound_test/engine_bench.h"
#include "screens/sound_test/sound_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/menu_presses.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(RevSimulation, FullThrottleClimbsToTheLimiterWhichCutsAndLetsItFall) {
    RevSimulation revs{.idle_rpm = 1000, .redline = 7000, .rpm = 1000};
    revs.step(1, 0.1);
    EXPECT_FLOAT_EQ(revs.rpm, 1850);  // 8500 rpm a second
    // Ends only once a step sets cut_time. At 8500 rpm a second a frame adds about 142 rpm, so
    // from 1850 the 37th frame would reach about 7092; the exact 7000 below shows that the speed
    // is held at the redline.
    while (revs.cut_time <= 0) {
        revs.step(1, kFrame);
    }
    EXPECT_FLOAT_EQ(revs.rpm, 7000);
    EXPECT_EQ(revs.step(1, 0.03), 0);  // the fuel is cut
    EXPECT_FLOAT_EQ(revs.rpm, 7000 - 3500 * 0.03f);
    revs.step(1, 0.03);
    EXPECT_GT(revs.step(1, 0.01), 0);  // and comes back
}

TEST(RevSimulation, NoThrottleSettlesAtIdle) {
    RevSimulation revs{.idle_rpm = 900, .redline = 6000, .rpm = 5000};
    for (int i = 0; i < 120; ++i) {
        revs.step(0, kFrame);
    }
    EXPECT_FLOAT_EQ(revs.rpm, 900);
}

/// Mixes until the voices that can end have ended.
int voices_after(VoiceMixer& mixer, double seconds) {
    std::array<std::int16_t, 2 * 1024> block{};
    // Counts frames, not samples: a frame has two values, hence the doubled buffer. The time is
    // rounded up to whole blocks.
    for (int frames = 0; frames < seconds * VoiceMixer::kRate; frames += 1024) {
        mixer.mix(block.data(), 1024);
    }
    return mixer.active_voices();
}

/// Plays every row and says whether one of them loops.
bool play_every_row(EffectList& list, VoiceMixer& mixer) {
    bool loops = false;
    for (std::size_t row = 0; row < list.effects().size(); ++row) {
        loops |= list.effects()[row].loops;
        list.selected = static_cast<int>(row);
        list.update(test::pressing(pad_bit(PadButton::Square)), mixer);
    }
    return loops;
}

TEST(EffectList, ListsTheNamedEffectsThenEveryRegionAndCircleStopsTheLoops) {
    EffectList list;
    std::string error;
    list.load(sample_vfs(), error);
    EXPECT_EQ(error, "");
    ASSERT_FALSE(list.effects().empty());
    EXPECT_EQ(list.effects().front().name, "cursor");
    EXPECT_THAT(list.effects().back().name, testing::HasSubstr(".ins #"));

    VoiceMixer mixer;
    // Without a looping row the count below would prove nothing, so the test stops here.
    ASSERT_TRUE(play_every_row(list, mixer));
    EXPECT_GT(voices_after(mixer, 3), 0);
    list.update(test::pressing(pad_bit(PadButton::Circle)), mixer);
    EXPECT_EQ(voices_after(mixer, 3), 0);
}

class SoundScreen : public AppTest {};

TEST_F(SoundScreen, ClosingTheScreenAnyWaySilencesItsLoopsAndTheEngine) {
    start({sample_disc_path()});
    ASSERT_TRUE(app->audio);
    VoiceMixer& mixer = app->audio->mixer;
    mixer.stop_all();
    std::unique_ptr<Screen> screen = make_sound_screen();
    app->menu_input = {};
    screen->update(*app, kFrame);
    for (int row = 0; row < 30; ++row) {
        app->menu_input = test::pressing(pad_bit(PadButton::Square));
        screen->update(*app, kFrame);
        app->menu_input = test::pressing(pad_bit(PadButton::Down));
        screen->update(*app, kFrame);
    }
    EXPECT_GT(voices_after(mixer, 3), 0);
    // No Circle press comes first, so the screen's destruction alone has to stop the loops. The
    // mixer belongs to the app and can still be counted afterwards.
    screen.reset();
    EXPECT_EQ(voices_after(mixer, 3), 0);
}

}  // namespace
}  // namespace trov::test
