// What each car of a race wishes for, and a draw that is kept, repeated and overruled.

#include "race/screen/cars/paint_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"
#include "data/database/car_database.h"
#include "disc/db/id_hash.h"
#include "game/paints/custom_paints.h"

namespace trov::race_screen {
namespace {

/// Two models of three paints each: coupe 10, 11, 12 and wagon 20, 21, 22.
race::CarColors two_models() {
    // Colour ids are listed by paint index under the hash of the model's name, so paint 1 of the
    // coupe is id 11 and paint 2 of the wagon is id 22. Both models share the same three RGB
    // values, index for index.
    race::CarColors colors;
    colors.model_ids[db::id_hash("coupe")] = {10, 11, 12};
    colors.model_ids[db::id_hash("wagon")] = {20, 21, 22};
    const std::uint32_t rgb[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (std::uint32_t i = 0; i < 3; ++i) {
        colors.rgb_of[10 + i] = rgb[i];
        colors.rgb_of[20 + i] = rgb[i];
    }
    return colors;
}

class PaintDrawTest : public testing::Test {
protected:
    // The player drives a coupe with paint index 1, and each opponent's label doubles as its
    // model. The facts point at the fixture's database and colours, so they are good only while
    // the test runs.
    PaintFacts facts_with(std::vector<std::string> opponents) const {
        PaintFacts facts;
        facts.database = &database_;
        facts.colors = &colors_;
        facts.player_label = "coupe_car";
        facts.player_model = "coupe";
        facts.player_paint = 1;
        facts.opponent_labels = opponents;
        facts.opponent_models = opponents;
        return facts;
    }

    /// An event whose pool lists `entries`, its first slots wearing the colour ids `colours`; it
    /// lives as long as the test, or until the next call.
    const data::Event& pool_event(std::vector<std::string> entries,
                                  const std::vector<std::uint8_t>& colours) {
        // The record is cleared to its full size first, so slots without a given colour read 0 and
        // nothing of an earlier call remains. Slot colours lie four bytes apart: slot 2 is written
        // at kEntryColors + 8.
        event_record_.assign(data::event_field::kSize, 0);
        for (std::size_t slot = 0; slot < colours.size(); ++slot) {
            event_record_[data::event_field::kEntryColors + 4 * slot] = colours[slot];
        }
        event_.entries = std::move(entries);
        event_.record = event_record_;
        return event_;
    }

    data::CarDatabase database_;
    race::CarColors colors_ = two_models();
    Bytes event_record_;
    data::Event event_;
};

TEST_F(PaintDrawTest, WishesTheLaunchsColoursThenItsPaintIndexes) {
    // The event's slots carry colours 21 and 22 for the wagons.
    const data::Event& event = pool_event({"wagon", "wagon", "wagon"}, {21, 22, 22});

    PaintFacts facts = facts_with({"wagon", "wagon", "wagon"});
    facts.event = &event;
    facts.launch_opponents = event.entries;
    // Each opponent meets another rule. The first has an explicit colour of none, which beats its
    // slot's 21. The second has colour id 20, which beats its slot's 22. The third lies past the
    // end of this list, so its paint index 0 counts and gives the wagon's id 20.
    facts.launch_colors = {0xFFFFFFFF, 20};
    facts.launch_paints = {-1, -1, 0};
    const PaintWishes wishes = paint_wishes(facts);
    // Entry 0 is the player and opponent i stands at i + 1, so three opponents make four entries.
    ASSERT_EQ(wishes.entries.size(), 4u);
    EXPECT_EQ(wishes.entries[0].key, "coupe");
    EXPECT_EQ(wishes.entries[0].paint, 11) << "the preset's paint 1 of the coupe";
    EXPECT_EQ(wishes.entries[1].paint, -1) << "a launch colour of none overrides the slot's";
    EXPECT_EQ(wishes.entries[2].paint, 20) << "the launch's colour id";
    EXPECT_EQ(wishes.entries[3].paint, 20) << "the launch's paint index 0";
    // A forced paint of -1 means that nothing overrules the draw; the launch's choices above are
    // wishes for disc paints.
    EXPECT_EQ(wishes.forced, (std::vector<std::int32_t>{-1, -1, -1, -1}));

    // With both launch lists empty the slot colours count again, but only because
    // `launch_opponents` still equals the event's own entries.
    facts.launch_colors.clear();
    facts.launch_paints.clear();
    EXPECT_EQ(paint_wishes(facts).entries[1].paint, 21) << "the event's own field";
    facts.launch_opponents = {"wagon"};
    EXPECT_EQ(paint_wishes(facts).entries[1].paint, -1) << "another field has no slot colours";

    facts.demo_own_car = true;
    EXPECT_EQ(paint_wishes(facts).entries[0].paint, -1) << "drawn like an opponent";
}

TEST_F(PaintDrawTest, ACustomPaintIsKeptWhateverTheDraw) {
    race::CustomPaints custom(colors_);
    race::CustomPaint paint;
    paint.model = "wagon";
    paint.color = 0x808080;
    paint.finish = 2;
    std::int32_t index = -1;
    ASSERT_TRUE(custom.add(paint, nullptr, &index));
    // The wagon's disc paints take indexes 0 to 2, so the first custom one gets 3.
    ASSERT_EQ(index, 3);

    PaintFacts facts = facts_with({"wagon"});
    facts.paints = &custom;
    facts.launch_paints = {index};
    const PaintWishes wishes = paint_wishes(facts);
    // The draw knows only disc colours, so a custom paint wishes for the id of its finish: finish
    // 2 of the wagon is id 22. The index 3 itself travels in `forced`.
    EXPECT_EQ(wishes.entries[1].paint, 22) << "drawn like the paint whose finish it borrows";
    EXPECT_EQ(wishes.forced[1], 3);

    PaintDraw draw;
    GameRandom random;
    // The draw settles the wagon on index 2 for id 22, then the forced 3 replaces it in the
    // returned list alone.
    const std::vector<std::int32_t> paints = draw.draw(colors_, wishes, random);
    EXPECT_EQ(paints[1], 3);
    EXPECT_EQ(draw.kept_paints[1], 2) << "the kept draw keeps what was drawn";
}

TEST_F(PaintDrawTest, TheSameFieldKeepsItsPaintsAndAReplayRepeatsItsOwn) {
    const PaintWishes wishes = paint_wishes(facts_with({"wagon", "wagon", "coupe", "wagon"}));
    GameRandom random{0x1234};
    PaintDraw draw;
    const std::vector<std::int32_t> first = draw.draw(colors_, wishes, random);
    EXPECT_EQ(draw.last_source, PaintDraw::Source::drawn);
    // The seed noted is the generator's state from before the draw, which is what a replay needs
    // to repeat it.
    EXPECT_EQ(draw.paint_seed, 0x1234u);
    // The player's wish for id 11 comes back as paint index 1, whatever the opponents get.
    EXPECT_EQ(first[0], 1);
    for (std::size_t i = 1; i < first.size(); ++i) {
        EXPECT_GE(first[i], 0);
        EXPECT_LE(first[i], 2);
    }

    // A repeated field must leave the generator alone, or whatever draws from it next would depend
    // on how often the race was restarted.
    const std::uint32_t after = random.state;
    EXPECT_EQ(draw.draw(colors_, wishes, random), first);
    EXPECT_EQ(draw.last_source, PaintDraw::Source::kept);
    EXPECT_EQ(random.state, after) << "nothing drawn";
    EXPECT_EQ(draw.paint_seed, 0x1234u);

    // A replay recorded from another seed paints its field as that seed did.
    GameRandom recorded{0x4321};
    // A separate draw from the recorded seed gives the paints to expect, without touching what
    // `draw` has kept.
    PaintDraw fresh;
    const std::vector<std::int32_t> expected = fresh.draw(colors_, wishes, recorded);
    // This asks for one replay draw. It starts from 0x4321 even though `random` is passed along,
    // and outranks the kept paints although the field is the same.
    draw.repeat_replay(0x4321);
    EXPECT_EQ(draw.draw(colors_, wishes, random), expected);
    EXPECT_EQ(draw.last_source, PaintDraw::Source::replay);
    EXPECT_EQ(draw.paint_seed, 0x4321u);
    EXPECT_EQ(draw.kept_paints, first) << "a replay's draw is not kept";
    // The request is used up by that one draw, so the next call goes back to choosing between the
    // kept paints and a new draw.
    EXPECT_FALSE(draw.replay_paint_draw());

    const PaintWishes other = paint_wishes(facts_with({"coupe"}));
    draw.draw(colors_, other, random);
    EXPECT_EQ(draw.last_source, PaintDraw::Source::drawn) << "another field is drawn anew";
    EXPECT_EQ(paint_source_text(PaintDraw::Source::kept), std::string("kept for this race"));
}

TEST_F(PaintDrawTest, AnOpponentsPoolColourIsThatOfItsCarsFirstSlotNotTakenYet) {
    // The first wagon takes slot 0 (21), the coupe slot 1 (10) and the second wagon slot 2 (22):
    // each car uses up the first free slot of its own model, not the slot at its own position.
    const data::Event& event = pool_event({"wagon", "coupe", "wagon"}, {21, 10, 22});
    // The third wagon has no slot left and takes the first; the pool has no truck.
    EXPECT_EQ(pool_colours(event, {"wagon", "coupe", "wagon", "wagon", "truck"}),
              (std::vector<std::uint32_t>{21, 10, 22, 21, 0xFFFFFFFF}));
    EXPECT_TRUE(pool_colours(event, {}).empty());
}

}  // namespace
}  // namespace trov::race_screen
