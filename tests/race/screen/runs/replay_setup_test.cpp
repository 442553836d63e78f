// What a replay brings to the launch that watches it: a drawn field's paints come out as they did
// in the race that was recorded.

#include <gtest/gtest.h>

#include "core/maths/random.h"
#include "race/replay/replay.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/runs/run_replays.h"
#include "sim/event/opponent_pool.h"
#include "tests/data/sample_car_database.h"
#include "tests/race/screen/sample_race.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;

TEST(ReplaySetup, ADrawnFieldWishesTheColoursOfTheSlotsItsCarsWereDrawnFrom) {
    const data::CarDatabase& database = SampleRace::database();
    const data::Event* event = database.event("AECT0001");
    ASSERT_NE(event, nullptr);
    // The field as a single race draws it, with the colours of the slots drawn.
    GameRandom random{0x2468};
    std::vector<std::uint32_t> drawn;
    race::Replay replay;
    replay.event = event->label;
    replay.opponents = race::draw_opponents(database, *event, 5, random, &drawn);
    ASSERT_EQ(drawn.size(), 5u);
    ASSERT_NE(drawn.front(), 0xFFFFFFFFu) << "the sample's pool gives its cars colours";

    RaceSetup setup;
    setup.database = trov::test::sample_car_database();
    Launch launch;
    take_replay_setup(replay, launch, setup);
    EXPECT_EQ(launch.opponent_colors, drawn);
    EXPECT_TRUE(setup.setup_from_replay);

    // A replay that lists its opponents' paints paints them so; the colours are left as they are.
    replay.opponent_paints = {0, 1, 2, 0, 1};
    Launch listed;
    listed.opponent_colors = {7};
    take_replay_setup(replay, listed, setup);
    EXPECT_EQ(listed.opponent_paints, replay.opponent_paints);
    EXPECT_EQ(listed.opponent_colors, (std::vector<std::uint32_t>{7}));
}

}  // namespace
}  // namespace trov::race_screen
