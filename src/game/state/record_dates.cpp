/*
 * Converts between local calendar time and the 32-bit stamps of ranking rows, and prints them.
 * `record_stamp` counts days with `days_from_civil` and adds the time of day; `record_date_text`
 * goes back through `date_of`, which splits the day count into four-year cycles, years and months.
 * Stamp 0 is kept for "no date", so the functions that make stamps fall back to 1.
 */
#include "game/state/record_dates.h"

#include <array>
#include <cstdio>

#include "core/time/local_time.h"

namespace trov::game {
namespace {

constexpr std::int64_t kDaySeconds = 86400;
constexpr std::int64_t kLastStamp = 0xFFFFFFFE;
constexpr std::uint32_t kFourYears = 1461;
/// A stamp of a hundred years or more counts its years from 2100.
constexpr std::uint32_t kCentury = 3155760000u;
constexpr char kBlankDate[] = "\x7F\x7F/\x7F\x7F/\x7F\x7F";

/// The first day of each year of a four-year cycle, which starts with a leap year.
constexpr std::array<std::uint32_t, 4> kYearStarts = {0, 366, 731, 1096};
constexpr std::array<std::uint32_t, 12> kMonthStarts = {0,   31,  59,  90,  120, 151,
                                                        181, 212, 243, 273, 304, 334};
constexpr std::array<std::uint32_t, 12> kLeapMonthStarts = {0,   31,  60,  91,  121, 152,
                                                            182, 213, 244, 274, 305, 335};

/// Days from 1970-01-01 of a proleptic Gregorian date, with years that start in March.
std::int64_t days_from_civil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the very end of a year. 2000-01-01 becomes year 1999, day 306, and the result is 10957.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

struct Date {
    std::uint32_t year;  ///< since 2000
    std::uint32_t month;
    std::uint32_t day;
};

Date date_of(std::uint32_t stamp) {
    const std::uint32_t days = stamp / kDaySeconds;
    const std::uint32_t cycle = days / kFourYears;
    const std::uint32_t in_cycle = days % kFourYears;
    // Searches down from the last year for the first start that is not past the day; start 0 ends
    // the search at the latest. Day 366 of a cycle is the first day of year 1.
    std::uint32_t year = 3;
    while (year > 0 && in_cycle < kYearStarts[year]) {
        --year;
    }
    const std::uint32_t day_of_year = in_cycle - kYearStarts[year];
    // Day 59 shows why the tables differ: in a leap year it is 29 February (59 - 31 + 1), in
    // others 1 March.
    const auto& starts = year == 0 ? kLeapMonthStarts : kMonthStarts;
    std::uint32_t month = 11;
    while (month > 0 && day_of_year < starts[month]) {
        --month;
    }
    std::uint32_t number = 4 * cycle + year;
    // Keeps the year to two digits for printing: day 36525 is cycle 25, year 100, which becomes 0.
    if (stamp >= kCentury) {
        number -= 100;
    }
    return {number, month + 1, day_of_year - starts[month] + 1};
}

}  // namespace

std::uint32_t record_stamp(const std::tm& local) {
    const std::int64_t days = days_from_civil(std::int64_t{local.tm_year} + 1900,
                                              std::int64_t{local.tm_mon} + 1, local.tm_mday) -
                              days_from_civil(2000, 1, 1);
    const std::int64_t stamp =
        days * kDaySeconds + std::int64_t{local.tm_hour} * 3600 + local.tm_min * 60 + local.tm_sec;
    // The test runs on 64 bits before narrowing, so a time out of range cannot wrap into a
    // plausible date. Midnight of 2000-01-01 itself would be 0, the mark for no date, and becomes
    // 1 as well.
    return stamp >= 1 && stamp <= kLastStamp ? static_cast<std::uint32_t>(stamp) : 1;
}

std::uint32_t record_stamp_now() {
    const auto now = static_cast<std::time_t>(unix_time());
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        return 1;
    }
    return record_stamp(local);
}

std::string record_date_text(std::uint32_t stamp, text::Language language) {
    if (stamp == kNoStamp) {
        return kBlankDate;
    }
    const Date date = date_of(stamp);
    char text[32];
    if (language == text::Language::JP) {
        std::snprintf(text, sizeof text, "%02u/%02d/%02d", date.year, static_cast<int>(date.month),
                      static_cast<int>(date.day));
    } else {
        std::snprintf(text, sizeof text, "%02d/%02d/%02u", static_cast<int>(date.day),
                      static_cast<int>(date.month), date.year);
    }
    return text;
}

}  // namespace trov::game
