/*
 * Packs and unpacks the fixed fields of a 512-byte directory entry and checks the names it may
 * carry. Going out, put_entry sends Unix seconds through put_time, which moves them to UTC+9 and
 * splits them into calendar bytes. Coming in, get_time joins those bytes again and takes the nine
 * hours off. The two calendar helpers are inverses built on the same 400-year cycle of 146,097
 * days, so a change to one needs the matching change in the other.
 */
#include "memcard/dir_entry.h"

#include <algorithm>

#include "core/time/local_time.h"

namespace trov::ps2 {
namespace {

/// The console keeps its clock in Japan's time.
constexpr std::int64_t kJapanOffset = 9 * 3600;
constexpr std::int64_t kDaySeconds = 86400;
constexpr std::size_t kTimeSize = 8;
// One less than kEntryNameSize, so that the name field always ends in a zero byte.
constexpr std::size_t kMaxName = 31;

struct CalendarTime {
    std::int64_t year = 1970;
    unsigned month = 1;
    unsigned day = 1;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
};

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar, and back. Months outside
// 1 to 12 carry into the year, so that any stored bytes give some time.
std::int64_t days_from_civil(std::int64_t year, std::int64_t month, std::int64_t day) {
    year += (month - 1) / 12;
    month = (month - 1) % 12 + 1;
    // Years are counted from March, which puts the leap day last, so January and February belong
    // to the year before. 1970-01-01 becomes year 1969, era 4, year 369 of it, day 306, and the
    // result is 584388 + 135080 - 719468 = 0.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

CalendarTime civil_from_seconds(std::int64_t seconds) {
    std::int64_t days = seconds / kDaySeconds;
    std::int64_t rest = seconds % kDaySeconds;
    // Division rounds toward zero, so a time before 1970 borrows a day: -1 second becomes day -1
    // at 86399, which is 23:59:59.
    if (rest < 0) {
        rest += kDaySeconds;
        days -= 1;
    }
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t day_of_era = days - era * 146097;
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Month 0 is March, and five months from there have 153 days. Day 306 gives month 10, which
    // turns into January below.
    const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
    CalendarTime time;
    time.day = static_cast<unsigned>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
    time.month = static_cast<unsigned>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    time.year = year_of_era + era * 400 + (time.month <= 2);
    time.hour = static_cast<unsigned>(rest / 3600);
    time.minute = static_cast<unsigned>(rest / 60 % 60);
    time.second = static_cast<unsigned>(rest % 60);
    return time;
}

// The nine hours go on before the split, so the date rolls over too: Unix time 0 is stored as
// 09:00:00 on 1 January 1970.
void put_time(Bytes& bytes, std::size_t at, std::int64_t unix_seconds) {
    const CalendarTime time = civil_from_seconds(unix_seconds + kJapanOffset);
    bytes[at + 0] = 0;
    bytes[at + 1] = static_cast<std::uint8_t>(time.second);
    bytes[at + 2] = static_cast<std::uint8_t>(time.minute);
    bytes[at + 3] = static_cast<std::uint8_t>(time.hour);
    bytes[at + 4] = static_cast<std::uint8_t>(time.day);
    bytes[at + 5] = static_cast<std::uint8_t>(time.month);
    store_le<std::uint16_t>(bytes, at + 6, static_cast<std::uint16_t>(time.year));
}

}  // namespace

void put_entry(Bytes& bytes, std::size_t offset, const EntryFields& fields) {
    if (!fits(bytes, offset, kEntrySize)) {
        throw FormatError("write past end of buffer");
    }
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), kEntrySize, 0);
    const std::int64_t time = fields.time > 0 ? fields.time : unix_time();
    store_le<std::uint16_t>(bytes, offset + kEntryModeAt, fields.mode);
    store_le<std::uint32_t>(bytes, offset + kEntryLengthAt, fields.length);
    put_time(bytes, offset + kEntryCreatedAt, time);
    store_le<std::uint32_t>(bytes, offset + kEntryClusterAt, fields.cluster);
    store_le<std::uint32_t>(bytes, offset + kEntryIndexAt, fields.index);
    put_time(bytes, offset + kEntryModifiedAt, time);
    const std::string_view name = fields.name.substr(0, kMaxName);
    std::copy(name.begin(), name.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(offset + kEntryNameAt));
}

std::string entry_name(ByteSpan entry) {
    // Both lengths are clamped, so an entry that stops short of the name field gives an empty
    // span, not a range past its end.
    const ByteSpan field = entry.subspan(std::min(entry.size(), kEntryNameAt));
    return read_cstring(field.first(std::min(field.size(), kEntryNameSize)), 0);
}

std::int64_t get_time(ByteSpan entry) {
    const ByteSpan time = slice(entry, kEntryModifiedAt, kTimeSize);
    const std::int64_t year = read_u16(time, 6);
    const unsigned month = time[5];
    const unsigned day = time[4];
    if (year < 1970 || month == 0 || day == 0) {
        return 0;
    }
    const std::int64_t days = days_from_civil(year, month, day);
    const std::int64_t seconds = days * kDaySeconds + time[3] * 3600 + time[2] * 60 + time[1];
    return seconds - kJapanOffset;
}

// A name that fills all 32 bytes of its field is one too long and fails here.
bool valid_name(std::string_view name) {
    if (name.empty() || name.size() > kMaxName || name == "." || name == "..") {
        return false;
    }
    return name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace trov::ps2
