/*
 * Checks how the film picture of replays is chosen, where it may be used and what changes as it
 * turns on or off. A FilmChoice is started from a setting, changed with choose and then handed the
 * current facts by sync, which returns the changes to make. It remembers its state and the earlier
 * sample count between calls, so the order of the sync calls matters.
 */
#include "race/screen/capture/film/film_choice.h"

#include <gmock/gmock.h>

#include "tests/support/log_capture.h"

namespace trov::race_screen {
namespace {

// Facts under which the film picture is allowed. The tests change one field at a time, so that a
// refusal has a single cause.
FilmFacts replay() {
    FilmFacts facts;
    facts.replay_playing = true;
    facts.photo_allowed = true;
    facts.race_view = true;
    return facts;
}

TEST(FilmChoice, ChoosingWritesOnlyAChange) {
    const test::LogCapture log;
    FilmChoice choice;
    choice.start(true, "448P");
    ASSERT_NE(choice.picture(), nullptr);
    EXPECT_EQ(choice.item_text(), "Replay picture: Film 448p");
    EXPECT_FALSE(choice.choose(0)) << "the mode already set";
    EXPECT_EQ(choice.choose(1), "720p");
    EXPECT_EQ(choice.picture()->mode(), 1);
    // An index past the modes turns the picture off, and the choose(-1) below then returns nothing
    // because it is off already.
    EXPECT_EQ(choice.choose(5), "off");
    EXPECT_EQ(choice.picture(), nullptr);
    EXPECT_FALSE(choice.choose(-1));
    EXPECT_THAT(log.text(), testing::HasSubstr("Super Sampled PS2: off"));
    choice.start(true, "576p");
    EXPECT_EQ(choice.item_text(), "Replay picture: Standard");
}

TEST(FilmChoice, OnlyAPlainReplayOffersIt) {
    EXPECT_TRUE(film_place(true, replay()));
    EXPECT_FALSE(film_place(false, replay()));
    FilmFacts live = replay();
    live.replay_playing = false;
    EXPECT_FALSE(film_place(true, live));
    FilmFacts split = replay();
    split.two_player = true;
    EXPECT_FALSE(film_place(true, split));
    FilmFacts editing = replay();
    editing.camera_editor = true;
    EXPECT_FALSE(film_place(true, editing));
}

TEST(FilmChoice, PhotoModeGivesBackMsaaTheCapAndTheAspect) {
    FilmChoice choice;
    choice.start(true, "720p");
    // The third argument is the sample count in use. The film replaces the 4 with 1, and gives the
    // 4 back when photo mode turns it off.
    const FilmSwitch on = choice.sync(1, replay(), 4, true);
    ASSERT_TRUE(on.turned);
    EXPECT_TRUE(*on.turned);
    EXPECT_EQ(on.msaa, 1);
    EXPECT_TRUE(choice.on());
    EXPECT_FALSE(choice.sync(2, replay(), 1, true).turned) << "no change, nothing to do";

    FilmFacts photo = replay();
    photo.photo_mode = true;
    const FilmSwitch off = choice.sync(3, photo, 1, true);
    ASSERT_TRUE(off.turned);
    EXPECT_FALSE(*off.turned);
    EXPECT_EQ(off.msaa, 4);
    EXPECT_TRUE(off.release_targets);
    EXPECT_FALSE(choice.on());

    // Choosing another size while on rebuilds the view's picture at that size.
    choice.sync(4, replay(), 4, true);
    choice.choose(0);
    // Going from 720p to 448p leaves the film on, so turned stays empty, but the targets still
    // have to be released.
    const FilmSwitch resized = choice.sync(5, replay(), 1, true);
    EXPECT_FALSE(resized.turned);
    EXPECT_TRUE(resized.release_targets);
    // One sample count was not worth keeping: nothing to give back.
    FilmChoice plain;
    plain.start(true, "448p");
    plain.sync(1, replay(), 1, true);
    FilmFacts left = replay();
    left.replay_playing = false;
    EXPECT_FALSE(plain.sync(2, left, 1, true).msaa);
}

}  // namespace
}  // namespace trov::race_screen
