/*
 * Checks the list of saved settings in GameState and the lookup that ties setting widgets to goods
 * numbers. car_of makes a small car with known parts and settings; the file tests write it to the
 * state, then check order, limits, comments and what an applied file changes. New files go to the
 * end of the list, so position doubles as age, with the newest last.
 */
#include "game/setup/setting_files.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/setup/change_goods.h"
#include "game/shop/goods.h"
#include "sample/cars/database.h"

namespace trov::game {
namespace {

using data::TableId;

// part_slot gives -1 for a table without a slot, which the cast would turn into a huge index, so a
// table used here must have one.
GarageCar car_of(std::string code, std::uint64_t suspension = 5) {
    GarageCar car;
    car.code = std::move(code);
    car.parts[static_cast<std::size_t>(part_slot(TableId::suspension))] = suspension;
    car.parts[static_cast<std::size_t>(part_slot(TableId::gear))] = 9;
    car.settings.camber_f = 11;
    car.settings.final_ratio = 3900;
    car.settings.tcsc = 2;
    car.ref_final = 3800;
    return car;
}

TEST(ChangeGoods, WidgetsAndTheirGoods) {
    EXPECT_EQ(change_goods().size(), 63u);
    // Each pair holds the widget's own goods number, then the number whose ownership counts. Rear
    // tyres are owned through the fronts, 11 numbers lower: 74 gives 63 and 76 gives 65. An
    // unknown name gives -1 for both, even behind a valid tir_r_ prefix.
    const std::pair<const char*, std::pair<int, int>> kCases[] = {
        {"brk_racing", {1, 1}},       {"set_lsd_15way", {33, 33}},      {"ayc_off", {30, 30}},
        {"tir_f_racing_s", {63, 63}}, {"set_tir_r_racing_s", {74, 63}}, {"tir_r_control", {76, 65}},
        {"nothing", {-1, -1}},        {"tir_r_nothing", {-1, -1}},
    };
    for (const auto& [widget, goods] : kCases) {
        EXPECT_EQ(setting_goods(widget), goods.first) << widget;
        EXPECT_EQ(setting_owned_goods(widget), goods.second) << widget;
    }
}

TEST(ChangeGoods, AttachedWidgetsCompareTheFittedLevel) {
    const data::CarDatabase database = sample::sample_database().load();
    const data::Car& stock = database.cars.front();
    GarageCar car;
    car.code = stock.label;
    car.parts = stock.parts;
    const std::uint64_t suspension = data::part_id(stock.parts, TableId::suspension);
    const ByteSpan* record = database.record(TableId::suspension, suspension);
    ASSERT_NE(record, nullptr);
    // Byte 16 of the record is the part's level; a record too short to hold it counts as level 0.
    const int level = record->size() > 16 ? (*record)[16] : 0;
    const char* kSuspensions[] = {"sus_normal", "sus_sports", "sus_semi_racing", "sus_racing"};
    // The level is an index into kSuspensions at the end of the test, so a larger one has to stop
    // here.
    ASSERT_LT(level, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(setting_attached(database, car, std::string("attach_") + kSuspensions[i]),
                  i == level)
            << i;
    }
    EXPECT_FALSE(setting_attached(database, car, "attach_nothing"));
    // Without the attach_ prefix even the fitted suspension answers false.
    EXPECT_FALSE(setting_attached(database, car, kSuspensions[level]));
}

TEST(SettingFiles, SavingKeepsTheNewestTenOfACode) {
    GameState state;
    state.day = 3;
    // Index -1 appends a new file; the last two arguments are the save time and the power.
    write_setting_file(state, car_of("other"), -1, 5, 6);
    for (int i = 0; i < 11; ++i) {
        GarageCar car = car_of("a");
        car.settings.camber_f = i;
        save_setting_file(state, car);
    }
    // Eleven saves of code a leave ten, since the first one, with camber 0, is dropped. The limit
    // counts per code, so the older file of the other code stays at index 0 and makes eleven in
    // all.
    ASSERT_EQ(state.setting_files.size(), 11u);
    EXPECT_EQ(state.setting_files[0].code, "other");
    EXPECT_EQ(state.setting_files[1].settings.camber_f, 1);
    EXPECT_EQ(state.setting_files.back().day, 3u);
    EXPECT_EQ(state.setting_files.back().saved_at, 0);
    EXPECT_EQ(latest_setting_file(state, "a")->settings.camber_f, 10);
    EXPECT_FALSE(latest_setting_file(state, "b"));
}

TEST(SettingFiles, WritingOverAFileMovesItLast) {
    GameState state;
    for (const char* code : {"a", "b", "c"}) {
        write_setting_file(state, car_of(code), -1, 1, 100);
    }
    state.setting_files[0].comment = "mine";
    // Writing over index 0 takes that file out and puts the new one at the end, so a, b, c becomes
    // b, c, a. The comment survives, while time and power are replaced.
    write_setting_file(state, car_of("a"), 0, 77, 250);
    ASSERT_EQ(state.setting_files.size(), 3u);
    EXPECT_EQ(state.setting_files[0].code, "b");
    EXPECT_EQ(state.setting_files[2].comment, "mine");
    EXPECT_EQ(state.setting_files[2].saved_at, 77);
    EXPECT_EQ(state.setting_files[2].power_ps, 250);
    // This removes c and leaves two files, so index 2, valid a moment ago, is now refused just
    // like -1.
    EXPECT_TRUE(delete_setting_file(state, 1));
    EXPECT_FALSE(delete_setting_file(state, 2));
    EXPECT_FALSE(delete_setting_file(state, -1));
    EXPECT_EQ(state.setting_files[1].comment, "mine");
}

TEST(SettingFiles, ApplyingCopiesOnlyTheGroupsOfMatchingParts) {
    GameState state;
    write_setting_file(state, car_of("a"), -1, 0, 0);
    const SettingFile file = state.setting_files[0];

    // Suspension 6 differs from the file's 5 while the gear part matches, so camber has to keep
    // its 99 and the gear values have to come from the file. The starting values differ from the
    // file's, or a missed copy would not show.
    GarageCar other_suspension = car_of("a", 6);
    other_suspension.settings.camber_f = 99;
    other_suspension.settings.final_ratio = 1;
    other_suspension.settings.tcsc = 0;
    other_suspension.ref_final = 1;
    EXPECT_EQ(apply_setting_file(file, other_suspension), 1);
    EXPECT_EQ(other_suspension.settings.camber_f, 99);
    EXPECT_EQ(other_suspension.settings.final_ratio, 3900);
    EXPECT_EQ(other_suspension.settings.tcsc, 2);
    EXPECT_EQ(other_suspension.ref_final, 3800);

    GarageCar stranger = car_of("b");
    stranger.settings.camber_f = 1;
    // Another car code gives -1 and leaves the settings alone, although the parts are the same.
    EXPECT_EQ(apply_setting_file(file, stranger), -1);
    EXPECT_EQ(stranger.settings.camber_f, 1);
}

}  // namespace
}  // namespace trov::game
