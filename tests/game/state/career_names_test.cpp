// The words, amounts, times and dates that the career shows.

#include <gtest/gtest.h>

#include "data/tables/table_id.h"
#include "game/state/career_texts.h"
#include "game/state/check.h"
#include "game/state/license_names.h"
#include "game/state/record_dates.h"
#include "game/state/settings_refresh.h"

namespace trov::game {
namespace {

// The casts make values outside the enums, which get a fallback text instead of an index past a
// table. Menu ids are matched with their case and are not the shown names: License::r has the id
// d, and IB in capitals is no id.
TEST(CareerNames, LicencesMedalsAndChecks) {
    EXPECT_STREQ(license_name(License::ib), "IB");
    EXPECT_STREQ(license_name(License::r), "R");
    EXPECT_STREQ(license_name(static_cast<License>(6)), "-");
    EXPECT_STREQ(license_menu_id(License::r), "d");
    EXPECT_STREQ(license_menu_id(static_cast<License>(6)), "");
    EXPECT_STREQ(license_menu_id(static_cast<License>(-1)), "");
    EXPECT_EQ(license_from_menu_id("ia"), 3);
    EXPECT_EQ(license_from_menu_id("d"), 5);
    EXPECT_EQ(license_from_menu_id("IB"), -1);
    EXPECT_EQ(license_from_menu_id(""), -1);
    EXPECT_STREQ(medal_name(Medal::bronze), "bronze");
    EXPECT_STREQ(medal_name(Medal::none), "none");
    EXPECT_STREQ(medal_name(static_cast<Medal>(3)), "none");
    EXPECT_STREQ(check_name(Check::ok), "");
    EXPECT_STREQ(check_name(Check::garage_full), "00cmn/max_car");
    EXPECT_STREQ(check_name(Check::regulation_violation), "00cmn/regulation_violation");
    EXPECT_STREQ(check_name(Check::unknown), "?");
    EXPECT_STREQ(check_name(static_cast<Check>(-3)), "?");
}

TEST(CareerNames, CreditsAreGroupedByThousands) {
    // INT64_MIN is the edge case: its magnitude does not fit in a signed 64-bit integer, so
    // negating it before grouping the digits would overflow.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},          {999, "999"},
        {1000, "1,000"},   {1234567, "1,234,567"},
        {-1500, "-1,500"}, {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(format_credits(amount), text) << amount;
    }
    EXPECT_EQ(credits_text(1000000), "Cr. 1,000,000");
    EXPECT_EQ(prize_remain_text("1st", 500), "1st Cr. 500");
    // Only the pattern is scanned for its slots.
    EXPECT_EQ(prize_remain_text("%s off", 5), "%s off Cr. 5");
    // A slot without an argument stays as it is, and so does a lone percent sign.
    EXPECT_EQ(fill_pattern("%s and %s", {"one"}), "one and %s");
    EXPECT_EQ(fill_pattern("100%", {"x"}), "100%");
}

TEST(CareerNames, RaceTimesGainHoursFromTheHour) {
    // This is 59 * 60000 + 59999, the last millisecond before the hour field appears; one more
    // gives 1:00'00.000.
    EXPECT_EQ(format_time_ms(3599999), "59'59.999");
    EXPECT_EQ(format_time_ms(3600000), "1:00'00.000");
    EXPECT_EQ(format_time_ms(75378), "1'15.378");
    // One millisecond short of 100 hours is shown as filler characters in place of digits, in the
    // form without hours.
    EXPECT_EQ(format_time_ms(359999999), "\x7F\x7F'\x7F\x7F.\x7F\x7F\x7F");
}

// std::tm counts years from 1900 and months from 0, so December 2004 becomes 104 and 11. The
// weekday and the day of the year stay 0, so a stamp cannot be derived from them.
std::tm local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

TEST(CareerNames, StampsCountSecondsFrom2000) {
    EXPECT_EQ(record_stamp(local(2000, 1, 1)), 1u);  // 0 would mean no date
    // A time before 2000 is raised to 1 as well, so 1 is the floor for real dates.
    EXPECT_EQ(record_stamp(local(1999, 12, 31, 23, 59, 59)), 1u);
    EXPECT_EQ(record_stamp(local(2000, 1, 1, 0, 0, 5)), 5u);
    // January's 31 days and 28 full days of February come before the 29th, which makes 59.
    EXPECT_EQ(record_stamp(local(2000, 2, 29)), 86400u * 59);
    // The leap year 2000 has 366 days, and 59 more lead to 1 March 2001, so 425 in all. The time
    // of day adds 3600 + 2 * 60 + 3 = 3723 seconds.
    EXPECT_EQ(record_stamp(local(2001, 3, 1, 1, 2, 3)), 86400u * 425 + 3723);
    EXPECT_EQ(record_stamp(local(2200, 1, 1)), 1u);  // past the stamp's range
    EXPECT_GE(record_stamp_now(), 1u);
}

TEST(CareerNames, DatesByLanguage) {
    using text::Language;
    // Japanese puts the year first; the other languages checked here, US included, put the day
    // first.
    EXPECT_EQ(record_date_text(86400 * 59, Language::JP), "00/02/29");
    EXPECT_EQ(record_date_text(86400 * 59, Language::US), "29/02/00");
    EXPECT_EQ(record_date_text(record_stamp(local(2004, 12, 31, 12)), Language::FR), "31/12/04");
    EXPECT_EQ(record_date_text(record_stamp(local(2023, 3, 1)), Language::JP), "23/03/01");
    // The hour does not carry over: 23:00 still belongs to the 28th.
    EXPECT_EQ(record_date_text(record_stamp(local(2023, 2, 28, 23)), Language::US), "28/02/23");
    // Stamp 0 means no date and gives the same filler in each of these languages, so it must not
    // come out as 1 January 2000.
    for (const Language language : {Language::JP, Language::US, Language::SP}) {
        EXPECT_EQ(record_date_text(0, language), "\x7F\x7F/\x7F\x7F/\x7F\x7F");
    }
}

// refresh_settings overwrites in its first argument the values that belong to the given table and
// leaves the rest. Player and stock differ in the compared values, so a value copied by mistake
// shows up, and each case starts from a new copy of player.
TEST(CareerNames, FittingAPartTakesOnlyItsOwnSettings) {
    sim::CarSettings player;
    player.final_ratio = 4100;
    player.gear_ratio[1] = 3000;
    player.height_f = 120;
    player.tcsc = 3;
    player.brake_f = 7;
    sim::CarSettings stock;
    stock.final_ratio = 3900;
    stock.gear_ratio[1] = 3200;
    stock.auto_level = 25;
    stock.height_f = 100;
    stock.tcsc = 0;

    sim::CarSettings gears = player;
    refresh_settings(gears, stock, static_cast<int>(data::TableId::gear));
    EXPECT_EQ(gears.final_ratio, 3900);
    EXPECT_EQ(gears.gear_ratio[1], 3200);
    EXPECT_EQ(gears.auto_level, 25);
    EXPECT_EQ(gears.height_f, 120);
    EXPECT_EQ(gears.brake_f, 7);

    sim::CarSettings suspension = player;
    refresh_settings(suspension, stock, static_cast<int>(data::TableId::suspension));
    EXPECT_EQ(suspension.height_f, 100);
    EXPECT_EQ(suspension.final_ratio, 4100);

    sim::CarSettings brakes = player;
    refresh_settings(brakes, stock, static_cast<int>(data::TableId::brake_controller));
    // The player's 7 is replaced by 1, while tcsc keeps its 3 although stock has 0.
    EXPECT_EQ(brakes.brake_f, 1);
    EXPECT_EQ(brakes.tcsc, 3);

    sim::CarSettings muffler = player;
    refresh_settings(muffler, stock, static_cast<int>(data::TableId::muffler));
    // No setting belongs to the muffler, so the whole struct is compared, which also covers
    // members that the cases above do not look at.
    EXPECT_EQ(muffler, player);
}

}  // namespace
}  // namespace trov::game
