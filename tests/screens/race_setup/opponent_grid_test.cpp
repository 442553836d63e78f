/*
 * Checks how a race grid turns its settings into opponent rows and back. The text helpers are
 * called without a grid, while the other cases share a fixture that attaches three cars and a
 * label lookup and then sets the grid's public fields directly. Settings pass through an INI
 * section as label, paint and skill joined by colons, and reading resolves each label to a car
 * index. Setup rows 0 to 2 act on the count, the place and the skill of all, so the cars begin at
 * row 3.
 */
#include <gtest/gtest.h>

#include "core/documents/ini.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_car.h"
#include "screens/race_setup/course_room.h"
#include "screens/race_setup/opponent_grid.h"

namespace trov::test {
namespace {

/// A grid over three cars whose labels are their ids.
class GridTest : public testing::Test {
protected:
    GridTest() {
        cars = {{.id = "arden_coupe_99"},
                {.id = "halvik_fjell_00"},
                {.id = "lark", .arcade_label = "lark_arc"}};
        // The lookup goes by arcade_label and falls back to the id only when that is empty, so
        // "lark_arc" gives 2 while "lark" gives -1. It captures this, so it reads the fixture's
        // cars at the time of the call.
        grid.attach(cars, art, picker, [this](const std::string& label) {
            for (std::size_t i = 0; i < cars.size(); ++i) {
                const PickerCar& car = cars[i];
                if ((car.arcade_label.empty() ? car.id : car.arcade_label) == label) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        });
    }

    std::vector<PickerCar> cars;
    PickerArt art;
    CarPicker picker;
    OpponentGrid grid;
};

TEST(OpponentGridText, OrdinalsSkillNamesAndSkillRaces) {
    const std::pair<int, const char*> ordinals[] = {
        {0, "0th"},   {1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},    {11, "11th"},
        {12, "12th"}, {13, "13th"}, {21, "21st"}, {112, "112th"}, {102, "102nd"}};
    for (const auto& [n, text] : ordinals) {
        EXPECT_EQ(OpponentGrid::ordinal(n), text) << n;
    }
    EXPECT_STREQ(OpponentGrid::skill_name(-3, false), "Easy");
    EXPECT_STREQ(OpponentGrid::skill_name(9, false), "Professional");
    EXPECT_STREQ(OpponentGrid::skill_name(3, true), "Ace");
    EXPECT_EQ(OpponentGrid::skill_race(1, false), "ANST0001");
    EXPECT_EQ(OpponentGrid::skill_race(7, true), "APAD0001");
    EXPECT_EQ(OpponentGrid::skill_race(-1, false), "AEST0001");
}

TEST(OpponentGridText, ParseKeepsDefaultsForMissingPartsAndClamps) {
    const OpponentGrid::Car bare = OpponentGrid::parse("arden_coupe_99");
    EXPECT_EQ(bare.label, "arden_coupe_99");
    EXPECT_EQ(bare.paint, 0);
    EXPECT_EQ(bare.skill, 1);
    const OpponentGrid::Car clamped = OpponentGrid::parse("x:-4:9");
    EXPECT_EQ(clamped.paint, 0);
    EXPECT_EQ(clamped.skill, 3);
    EXPECT_EQ(OpponentGrid::parse(":2:0").label, "");
    EXPECT_EQ(OpponentGrid::parse("y:2").paint, 2);
    // Parsing is static and has no lookup to ask, so the index stays -1 until a grid reads the
    // section.
    EXPECT_EQ(OpponentGrid::parse("y:2").index, -1);
}

TEST(OpponentGridText, CourseRoomLeavesOnePlaceForThePlayer) {
    // The result is one less than the argument, held between 1 and 31: 20 gives 19, 40 gives 31,
    // and 1 still gives 1. Zero and negative arguments give the upper bound, not the lower one.
    EXPECT_EQ(course_room(1), 1);
    EXPECT_EQ(course_room(2), 1);
    EXPECT_EQ(course_room(20), 19);
    EXPECT_EQ(course_room(40), 31);
    EXPECT_EQ(course_room(0), 31);
    EXPECT_EQ(course_room(-1), 31);
}

TEST_F(GridTest, AnEmptySectionGivesTheDefaultsAndOneShownOpponent) {
    grid.read(IniDocument{}, "race");
    EXPECT_EQ(grid.count, 0);
    EXPECT_EQ(grid.place, 31);
    EXPECT_EQ(grid.shown(), 1);
    for (const OpponentGrid::Car& row : grid.rows) {
        EXPECT_EQ(row.index, -1);
    }
    // A count of 0 still shows one opponent, but a limit of 0 wins over that minimum and leaves
    // the count row nothing to step.
    grid.limit = 0;
    EXPECT_EQ(grid.shown(), 0);
    EXPECT_EQ(grid.action(0, 1, false), -1);
}

TEST_F(GridTest, WriteStoresOnlyRowsWithACarAndReadBringsThemBack) {
    IniDocument ini;
    // The third row never gets a car, so write has to leave this earlier key as it was.
    ini.set("race", "opponent3", "gone:1:1");
    grid.count = 3;
    grid.place = 1;
    grid.set_car(0, 0, 2);
    grid.set_car(1, 2, 0);
    grid.write(ini, "race");
    EXPECT_EQ(ini.get_or("race", "opponents"), "3");
    EXPECT_EQ(ini.get_or("race", "place"), "1");
    EXPECT_EQ(ini.get_or("race", "opponent1"), "arden_coupe_99:2:1");
    EXPECT_EQ(ini.get_or("race", "opponent2"), "lark_arc:0:1");
    EXPECT_EQ(ini.get_or("race", "opponent3"), "gone:1:1");  // an old key stays

    OpponentGrid again;
    again.attach(cars, art, picker, [](const std::string& label) {
        return label == "lark_arc" ? 2 : label == "arden_coupe_99" ? 0 : -1;
    });
    again.read(ini, "race");
    EXPECT_EQ(again.rows[0].index, 0);
    EXPECT_EQ(again.rows[1].index, 2);
    EXPECT_EQ(again.rows[2].index, -1);
    // A label that the lookup does not know keeps its text with index -1, so the entry is not
    // lost.
    EXPECT_EQ(again.rows[2].label, "gone");
    EXPECT_EQ(OpponentGrid::labels(ini, "race"),
              (std::vector<std::string>{"arden_coupe_99", "lark_arc", "gone"}));
    EXPECT_EQ(OpponentGrid::place_in(ini, "race"), 1);
}

TEST_F(GridTest, RowsMapToOpponentsAroundThePlayerAndThroughTheOrder) {
    grid.count = 12;
    grid.limit = 5;
    EXPECT_EQ(grid.shown(), 5);
    // Place 31 puts the player last: setup row 3 + 5.
    EXPECT_EQ(grid.who(8), OpponentGrid::kPlayer);
    EXPECT_EQ(grid.who(3), 0);
    EXPECT_EQ(grid.who(7), 4);
    grid.place = 0;
    EXPECT_EQ(grid.who(3), OpponentGrid::kPlayer);
    EXPECT_EQ(grid.who(4), 0);
    // The order applies only when its length equals the number shown; here row 4, the first behind
    // the player, then maps to opponent 4.
    grid.order = {4, 3, 2, 1, 0};
    EXPECT_EQ(grid.who(4), 4);
    grid.order = {1, 0};  // not as long as the grid: the rows' own order
    EXPECT_EQ(grid.who(4), 0);
    EXPECT_EQ(grid.who(2), -1);
}

TEST_F(GridTest, ActionsStepAndWrap) {
    grid.count = 1;
    grid.limit = 5;
    grid.action(0, -1, false);  // below the fewest wraps to the most
    EXPECT_EQ(grid.count, 5);
    grid.action(0, 1, false);
    EXPECT_EQ(grid.count, 1);
    grid.count = 3;
    // With three opponents, place 31 counts as 3, the last one, so one step forward wraps to 0.
    grid.place = 31;
    grid.action(1, 1, false);  // from last to pole
    EXPECT_EQ(grid.place, 0);
    grid.action(1, 0, false);
    EXPECT_EQ(grid.place, 0);
    // Only the first row is put at 3, yet one step wraps it to 0 and gives that level to all rows.
    grid.rows[0].skill = 3;
    grid.action(2, 1, false);
    for (const OpponentGrid::Car& row : grid.rows) {
        EXPECT_EQ(row.skill, 0);
    }
    EXPECT_EQ(grid.action(3, 0, true), OpponentGrid::kPlayer);
    EXPECT_EQ(grid.action(3, 0, false), -1);
    EXPECT_EQ(grid.action(4, 0, true), 0);
    grid.action(4, 0, false);  // Cross without a pick steps the skill up
    EXPECT_EQ(grid.rows[0].skill, 1);
    grid.locked = true;
    EXPECT_EQ(grid.action(4, 0, true), -1);
}

TEST_F(GridTest, TheVexlinScaleHasThreeLevels) {
    grid.rows[0].skill = 3;
    grid.rows[1].skill = -2;
    // Switching the scale pulls levels already set into 0 to 2, and the next step from 2 wraps to
    // 0 instead of reaching 3.
    grid.set_vexlin_levels(true);
    EXPECT_EQ(grid.rows[0].skill, 2);
    EXPECT_EQ(grid.rows[1].skill, 0);
    grid.action(2, 1, false);
    EXPECT_EQ(grid.rows[5].skill, 0);
}

}  // namespace
}  // namespace trov::test
