/*
 * Turns replay entries into the short strings of a list. Text that comes from a file is cleaned
 * and shortened first, and dates and names fall back on the time stamp in the file's name when the
 * replay itself has none. The stamp is found by its shape, so the fixed positions used to cut it
 * up hold once it has matched.
 */
#include "race/replay/replay_texts.h"

#include <algorithm>

#include "core/maths/numeric.h"
#include "core/text/outside_text.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "core/time/local_time.h"
#include "race/replay/replay_storage.h"

namespace trov::race {
namespace {

// A '0' stands for any digit and other characters for themselves. Just the shape is tested, not
// whether the month or hour exists.
constexpr std::string_view kStampPattern = "00000000-000000";

std::string stem_of(const std::string& file_name) {
    return file_name.substr(0, file_name.rfind('.'));
}

/// Empty when the name does not end in one.
std::string time_stamp(const std::string& file_name) {
    const std::string stem = stem_of(file_name);
    // A stem that is too short is taken whole and then fails the comparison by its length.
    const std::string end = stem.substr(stem.size() - std::min(stem.size(), kStampPattern.size()));
    const auto matches = [](char c, char wanted) {
        return wanted == '0' ? is_digit(c) : c == wanted;
    };
    return std::ranges::equal(end, kStampPattern, matches) ? end : std::string();
}

}  // namespace

std::string shown_replay_text(std::string_view text) {
    // The cut comes after the cleaning, so the limit counts the letters that are shown.
    return std::string(utf8::prefix(outside_text(text), kReplayTextLetters));
}

std::string record_date(const std::string& file_name) {
    const std::string stamp = time_stamp(file_name);
    if (stamp.empty()) {
        return {};
    }
    return stamp.substr(0, 4) + "/" + stamp.substr(4, 2) + "/" + stamp.substr(6, 2);
}

std::string replay_date(const ReplayEntry& entry) {
    // A time of 0, or one too large for the signed type, is not above 0 and leads to the file
    // name's date.
    const auto time = static_cast<std::int64_t>(entry.replay.recorded_at);
    const std::string date = time > 0 ? format_local_time(time, "%Y/%m/%d") : std::string();
    return date.empty() ? record_date(entry.name) : date;
}

std::string replay_size_text(std::uint64_t bytes) {
    return std::to_string((bytes + 1023) / 1024) + "KB";
}

std::string replay_time_text(double seconds) {
    // The negated test catches NaN as well as negative times.
    if (!(seconds >= 0)) {
        return "-:--.---";
    }
    // Rounding to whole milliseconds before splitting lets the carry through: 59.9996 s becomes
    // 60000 ms and shows as "1:00.000", not "0:60.000".
    const auto ms = saturate_round<long long>(seconds * 1000);
    return strprintf("%lld:%02lld.%03lld", ms / 60'000, ms / 1000 % 60, ms % 1000);
}

std::string replay_display_name(const ReplayEntry& entry) {
    if (std::string title = shown_replay_text(entry.replay.title); !title.empty()) {
        return title;
    }
    const std::string stamp = time_stamp(entry.name);
    if (stamp.empty()) {
        return shown_replay_text(stem_of(entry.name));
    }
    // Index 8 is the hyphen, so "20240131-235959" gives "23" and "59"; the seconds are dropped.
    return record_date(entry.name) + " " + stamp.substr(9, 2) + ":" + stamp.substr(11, 2);
}

}  // namespace trov::race
