/*
 * Pins down how race music is chosen and timed. A playlist draws song indices in cycles and
 * carries its seed, position and per-song marks through text and changes of the song set. Another
 * choice settles whether the next song comes from the disc or the player, and a held button
 * becomes timed skips. The director is given cues plus whether a piece is still playing, and it
 * remembers what it last decided, so the order of the decide calls within a test matters. The
 * marker tests step a clock by hand and read which lists fired.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "audio/files/race_playlist.h"
#include "audio/race_music/music_director.h"
#include "audio/race_music/music_markers.h"
#include "audio/race_music/song_queue.h"

namespace trov::race {
namespace {

using Kind = MusicAction::Kind;
using Mode = MusicCues::Mode;

// An empty draw is recorded as 99, an index that no list here reaches, so a playlist that runs dry
// shows up in the comparison.
std::vector<std::size_t> draws(RacePlaylist& list, int count) {
    std::vector<std::size_t> got;
    for (int i = 0; i < count; ++i) {
        got.push_back(list.next().value_or(99));
    }
    return got;
}

RacePlaylist in_order(std::vector<std::uint64_t> ids) {
    RacePlaylist list = RacePlaylist::with_songs(ids, 1, 64);
    list.set_shuffle(false);
    return list;
}

TEST(RacePlaylist, PlaysEnabledSongsInCyclesAndSkipsDisabledOnes) {
    RacePlaylist list = in_order({10, 11, 12});
    EXPECT_EQ(list.remaining(), 3u);
    EXPECT_EQ(draws(list, 2), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(list.remaining(), 1u);
    // Index 2 ends the first cycle and 0, 1, 2 make up the second. Straight after a cycle's last
    // song remaining() is 3 again, not 0.
    EXPECT_EQ(draws(list, 4), (std::vector<std::size_t>{2, 0, 1, 2}));
    EXPECT_EQ(list.remaining(), 3u);

    std::vector<RacePlaylist::Song> edited = list.songs;
    edited[0].enabled = false;
    list.commit(edited, false);
    EXPECT_EQ(draws(list, 4), (std::vector<std::size_t>{1, 2, 1, 2}));

    for (RacePlaylist::Song& song : edited) {
        song.enabled = false;
    }
    // With no song enabled, commit itself marks the list exhausted, before any draw, and next()
    // returns nothing instead of searching on.
    list.commit(edited, false);
    EXPECT_TRUE(list.exhausted);
    EXPECT_EQ(list.next(), std::nullopt);
    EXPECT_EQ(list.remaining(), 0u);
}

TEST(RacePlaylist, AShuffleDependsOnlyOnTheSeedAndTheCount) {
    const std::vector<std::uint64_t> ids = {1, 2, 3, 4, 5, 6, 7};
    RacePlaylist a = RacePlaylist::with_songs(ids, 911, 64);
    RacePlaylist b =
        RacePlaylist::with_songs(std::vector<std::uint64_t>{21, 22, 23, 24, 25, 26, 27}, 911, 64);
    std::vector<int> orders;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(a.songs[i].order, b.songs[i].order);
        orders.push_back(a.songs[i].order);
    }
    std::ranges::sort(orders);
    EXPECT_EQ(orders, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_NE(a.seed, 911);  // the draw moves the seed on for the next cycle

    // A whole cycle plays every song once, in the drawn order.
    std::vector<std::size_t> cycle = draws(a, 7);
    // b has not been drawn from, so it still holds the orders of the first cycle. a has already
    // finished that cycle, so its own orders can't be relied on here.
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        EXPECT_EQ(b.songs[cycle[i]].order, static_cast<int>(i));
    }
}

TEST(RacePlaylist, TextKeepsTheCycleAndRejectsWhatItCannotTrust) {
    // The second number is the position and the fifth the seed. Each song is a 16-digit hex id,
    // then enabled, played and order.
    const std::string text =
        "1 2 1 0 911 00000000deadbeef:1:1:1 0000000000c0ffee:1:0:2 "
        "0000000000000042:0:1:0";
    std::optional<RacePlaylist> list = RacePlaylist::from_text(text, 64);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->to_text(), text);
    // Position 2 asks for the song whose order is 2, which is index 1. peek() leaves the position
    // alone, so next() gives the same song.
    EXPECT_EQ(list->peek(), 1u);
    EXPECT_EQ(list->next(), 1u);

    EXPECT_TRUE(RacePlaylist::from_text("1 0 1 0 5", 64));
    EXPECT_TRUE(RacePlaylist::from_text(" 1\t0 1\n0 5 ", 64));
    // In turn: another leading number, a 2 in the third place, a position of 70000, a song without
    // its order, a missing seed, an order of 40000 and empty text.
    for (const char* bad : {"2 0 1 0 5", "1 0 2 0 5", "1 70000 1 0 5", "1 0 1 0 5 12:1:0",
                            "1 0 1 0", "1 0 1 0 5 12:1:0:40000", ""}) {
        EXPECT_FALSE(RacePlaylist::from_text(bad, 64)) << bad;
    }
    std::string full = "1 0 1 0 5";
    // The limit is inclusive: 65 songs fail against 64 and pass against 65. All of them share one
    // id and one order, so repeats alone are no ground for refusal.
    for (int i = 0; i < 65; ++i) {
        full += " 0000000000000001:1:0:0";
    }
    EXPECT_FALSE(RacePlaylist::from_text(full, 64));
    EXPECT_TRUE(RacePlaylist::from_text(full, 65));

    const RacePlaylist fresh =
        RacePlaylist::with_songs(std::vector<std::uint64_t>{0xdeadbeef}, 7, 64);
    EXPECT_EQ(fresh.to_text(), "1 0 1 0 " + std::to_string(fresh.seed) + " 00000000deadbeef:1:0:0");
}

TEST(RacePlaylist, SyncKeepsSurvivorsAndStartsANewCycleOnlyWhenTheSongsChange) {
    RacePlaylist list = in_order({10, 11, 12});
    list.next();
    list.songs[2].enabled = false;
    // The same ids in another order count as no change, so the position, the played marks and the
    // disabled song stay as they were.
    EXPECT_FALSE(list.sync(std::vector<std::uint64_t>{12, 11, 10}));
    EXPECT_EQ(list.position, 1u);
    EXPECT_TRUE(list.songs[0].played);

    // Song 11 goes and 13 is added at the end. The survivors keep their old relative order, not
    // that of the new ids, and 12 stays disabled.
    EXPECT_TRUE(list.sync(std::vector<std::uint64_t>{12, 10, 13}));
    ASSERT_EQ(list.songs.size(), 3u);
    EXPECT_EQ(list.songs[0].id, 10u);
    EXPECT_EQ(list.songs[1].id, 12u);
    EXPECT_FALSE(list.songs[1].enabled);
    EXPECT_EQ(list.songs[2].id, 13u);
    EXPECT_EQ(list.position, 0u);
    EXPECT_FALSE(list.songs[0].played);

    EXPECT_EQ(RacePlaylist::track_index(13, std::vector<std::uint64_t>{12, 10, 13}), 2u);
    // An unknown id gives 0, which a caller can't tell from a match on the first track.
    EXPECT_EQ(RacePlaylist::track_index(99, std::vector<std::uint64_t>{12, 10, 13}), 0u);
}

TEST(RaceSongs, ChoosingBetweenTheDiscAndThePlayersSongs) {
    // Mixed: weighted by what is left of each.
    EXPECT_TRUE(pick_custom(true, 2, 6, true, true, true, 0.74));
    // The player's songs are 6 of the 8 left, so a roll below 6 / 8 = 0.75 picks them, and 0.75
    // itself goes to the disc.
    EXPECT_FALSE(pick_custom(true, 2, 6, true, true, false, 0.75));
    // In turn when not mixed.
    EXPECT_TRUE(pick_custom(false, 2, 6, true, true, false, 0.9));
    // The sixth argument tells whether the last song was the player's. Taking turns ignores the
    // roll, hence 0.9 and 0.1 against the expected answers.
    EXPECT_FALSE(pick_custom(false, 2, 6, true, true, true, 0.1));
    // What has run dry is not chosen.
    EXPECT_FALSE(pick_custom(true, 2, 0, true, false, false, 0.0));
    // The turn would fall to the disc, but it has nothing left, so the player's songs go on.
    EXPECT_TRUE(pick_custom(false, 0, 3, false, true, true, 0.9));

    EXPECT_EQ(PlayedSong::parse("disc:1a2b")->id, 0x1a2bu);
    EXPECT_TRUE(PlayedSong::parse("yours:ff")->yours);
    EXPECT_EQ((PlayedSong{false, 0x1a2b}).to_string(), "disc:1a2b");
    // Refused are an id without digits, digits that are not hex, an unknown prefix and a trailing
    // space.
    for (const char* bad : {"disc:", "yours:xyz", "mine:12", "disc:12 "}) {
        EXPECT_FALSE(PlayedSong::parse(bad)) << bad;
    }
}

TEST(RaceSongs, AHeldSkipButtonRepeatsEveryThreeTenths) {
    SongSkipHold hold;
    int skips = 0;
    for (int frame = 0; frame < 20; ++frame) {
        // The arguments are the direction pressed in this frame, the direction held, and the
        // seconds passed. The 19 later frames add up to 0.95 s, enough for skips near 0.3, 0.6 and
        // 0.9.
        skips += hold.update(frame == 0 ? 1 : 0, 1, frame == 0 ? 0.0 : 0.05) == 1;
    }
    EXPECT_EQ(skips, 4);  // at once, then about every 0.3 s of the second

    SongSkipHold back;
    EXPECT_EQ(back.update(-1, -1, 0.0), -1);
    EXPECT_EQ(back.update(0, -1, 0.25), 0);
    // 0.25 + 0.25 = 0.5 passes 0.3 and leaves 0.2; the next 0.25 makes 0.45, which passes it
    // again.
    EXPECT_EQ(back.update(0, -1, 0.25), -1);
    EXPECT_EQ(back.update(0, -1, 0.25), -1);  // what is left over counts towards the next
    EXPECT_EQ(back.update(0, -1, 1.0), -1);   // a stall gives one skip, not a burst
    // The surplus of the stall was dropped. Had it been carried over, this step would skip.
    EXPECT_EQ(back.update(0, -1, 0.25), 0);
    EXPECT_EQ(back.update(0, 1, 0.25), 0);  // another direction held resets the timing
    // Direction 1 was held but never pressed, so even a full second gives no skip.
    EXPECT_EQ(back.update(0, 1, 1.0), 0);
}

MusicAction play(int piece, float level = 1.0f) {
    return {.piece = piece, .level = level};
}

TEST(RaceMusicDecisions, TheStartPieceHoldsTheRaceSongUntilTheCountdownEnds) {
    MusicDirector director;
    MusicCues cues{.start_piece = 1, .counting_down = true};
    EXPECT_EQ(director.decide(cues, false), std::vector{play(piece::kFirstStart)});
    EXPECT_TRUE(director.decide(cues, true).empty());
    cues.counting_down = false;
    cues.loud = true;
    // The end of the countdown replaces the start piece although it is still playing. The loud cue
    // gives level 0.7, against 0.5 without it.
    EXPECT_EQ(director.decide(cues, true), std::vector{play(piece::kRaceSong, 0.7f)});
    EXPECT_TRUE(director.decide(cues, true).empty());
    // A song that ends by itself is followed by the next.
    EXPECT_EQ(director.decide(cues, false), std::vector{play(piece::kRaceSong, 0.7f)});
}

TEST(RaceMusicDecisions, PausingMenusAndTheEndOfARace) {
    MusicDirector director;
    MusicCues cues;
    director.decide(cues, true);
    cues.paused = true;
    EXPECT_EQ(director.decide(cues, true), std::vector{MusicAction{Kind::pause}});
    EXPECT_TRUE(director.decide(cues, true).empty());
    cues.paused = false;
    EXPECT_EQ(director.decide(cues, true), std::vector{MusicAction{Kind::resume}});

    cues.menu = 2;
    const MusicAction menu_music{Kind::play_if_different, piece::kSecondMenu, true, 0.8f};
    EXPECT_EQ(director.decide(cues, true), std::vector{menu_music});
    EXPECT_TRUE(director.decide(cues, true).empty());
    // Leaving a menu takes two calls: the first only stops the menu piece, and the race song
    // follows once nothing is playing.
    cues.menu = 0;
    EXPECT_EQ(director.decide(cues, true), std::vector{MusicAction{Kind::stop}});
    EXPECT_EQ(director.decide(cues, false), std::vector{play(piece::kRaceSong, 0.5f)});

    cues.menu = 1;
    cues.menu_music_on = false;
    EXPECT_EQ(director.decide(cues, true), std::vector{MusicAction{Kind::stop}});
    cues.menu = 0;
    director.decide(cues, false);

    cues.finished = true;
    EXPECT_EQ(director.decide(cues, true), std::vector{play(piece::kFinish)});
    EXPECT_TRUE(director.decide(cues, false).empty());  // the finish piece holds
}

TEST(RaceMusicDecisions, PlacedRunsAndReplays) {
    MusicDirector placed;
    MusicCues cues{.mode = Mode::placed, .place = 0};
    EXPECT_TRUE(placed.decide(cues, false).empty());  // no race songs in this kind of run
    cues.finished = true;
    EXPECT_TRUE(placed.decide(cues, false).empty());
    // 0.6 s is 36 sixtieths, one short of the 37 at which the piece for the place begins. Places
    // count from 0, so 0 is the first.
    cues.since_finish = 0.6;
    EXPECT_TRUE(placed.decide(cues, false).empty());
    cues.since_finish = 37.0 / 60;
    EXPECT_EQ(placed.decide(cues, false), std::vector{play(piece::kFirstPlace)});
    EXPECT_TRUE(placed.decide(cues, false).empty());

    MusicDirector replay;
    MusicCues watching{.mode = Mode::replay, .counting_down = true};
    EXPECT_TRUE(replay.decide(watching, false).empty());  // no start piece
    watching.counting_down = false;
    EXPECT_EQ(replay.decide(watching, false), std::vector{play(piece::kReplay)});
    EXPECT_TRUE(replay.decide(watching, false).empty());
    // The replay piece is not repeated when it ends; restart() makes the director forget that it
    // was played.
    replay.restart();
    EXPECT_EQ(replay.decide(watching, false), std::vector{play(piece::kReplay)});
}

TEST(MusicMarkers, MadeUpMarkersFollowABeatOf130) {
    const sound::MadsMarkers two = fallback_markers(2.0, 7);
    EXPECT_EQ(two.rate, 1000u);
    EXPECT_EQ(two.length, 2000u);
    // At 1000 units a second a beat is 60000 / 130 = 461.54 units. Four fit into 2000, and the
    // last, at 1846, is left out.
    EXPECT_EQ(two.tracks[1], (std::vector<std::uint32_t>{462, 923, 1385}));
    // This list steps four beats at a time, 1846 units. Only one step fits, and again the last is
    // left out.
    EXPECT_TRUE(two.tracks[2].empty());
    EXPECT_EQ(two.tracks[3], two.tracks[4]);
    EXPECT_EQ(fallback_markers(2.0, 7).tracks[3], two.tracks[3]);

    // A length of 0 means unknown and becomes 30 minutes. That holds 3900 beats and 975 groups of
    // four, each less the last one.
    const sound::MadsMarkers unknown = fallback_markers(0, 1);
    EXPECT_EQ(unknown.length, 1800000u);
    EXPECT_EQ(unknown.tracks[1].size(), 3899u);
    EXPECT_EQ(unknown.tracks[2].size(), 974u);
    // 100000 s is cut to six hours, 21600 s, which bounds the size of the lists.
    const sound::MadsMarkers damaged = fallback_markers(100000, 1);
    EXPECT_EQ(damaged.length, 21600000u);
    EXPECT_EQ(damaged.tracks[1].size(), 46799u);
}

TEST(MusicMarkers, MarkersFireAThirtiethOfASecondAhead) {
    sound::MadsMarkers piece{.rate = 1000, .length = 3000};
    piece.tracks[1] = {1000, 2000};
    MusicMarkers markers;
    markers.start(&piece);
    markers.step(0.0);
    EXPECT_TRUE(markers.fired[1]);  // the first step fires every list at once
    EXPECT_FALSE(markers.fired[2]);
    EXPECT_EQ(markers.until[2], MusicMarkers::kNever);
    // The marker at 1.0 s is due at 1.0 - 0.0333 = 0.9667 s, so 0.95 is too early and 0.97 fires
    // it.
    markers.step(0.95);
    EXPECT_FALSE(markers.fired[1]);
    EXPECT_NEAR(markers.until[1], 1.0 - 0.95 - 1.0 / 30, 1e-5);
    markers.step(0.97);
    EXPECT_TRUE(markers.fired[1]);
    // The value is now slightly negative, about -0.0033, because it is still measured to the
    // marker at 1.0 s and not to the next at 2.0 s.
    EXPECT_NEAR(markers.until[1], 1.0 - 0.97 - 1.0 / 30, 1e-5);
    markers.step(2.5);
    EXPECT_TRUE(markers.fired[1]);
    EXPECT_NEAR(markers.until[1], 1.0 + 3.0 - 2.5 - 1.0 / 30, 1e-5);  // the next pass
    markers.step(2.6);
    EXPECT_FALSE(markers.fired[1]);

    // Without a rate the units can't be turned into seconds, so the piece counts as having no
    // markers and even the first step fires nothing.
    piece.rate = 0;
    markers.start(&piece);
    markers.step(0.0);
    EXPECT_FALSE(markers.fired[1]);
    EXPECT_EQ(markers.until[1], MusicMarkers::kNever);
}

TEST(FinishCue, StaysOnOnceTheCarHasFinished) {
    FinishCue cue;
    EXPECT_FALSE(cue.update({false, false}, 1));
    EXPECT_TRUE(cue.update({false, true}, 1));
    EXPECT_TRUE(cue.update({false, false}, 1));
    // The second argument is the car's index. Index 3 lies beyond this list of one and counts as
    // not finished.
    EXPECT_FALSE(FinishCue().update({true}, 3));
}

}  // namespace
}  // namespace trov::race
