#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "disc/release/language.h"

// The date of a ranking row: a stamp of seconds since 2000-01-01 00:00:00 local time, 0 for no
// date, as the console's records keep it. Any thread.

namespace trov::game {

constexpr std::uint32_t kNoStamp = 0;

/// The stamp of a local broken-down time; 1 for a time before 2000 or past the stamp's range.
std::uint32_t record_stamp(const std::tm& local);
/// The current local time as a stamp; 1 when the clock cannot be read.
std::uint32_t record_stamp_now();
/// "yy/mm/dd" for JP, "dd/mm/yy" for every other language; for stamp 0 the blank date that the
/// game font draws as dashes.
std::string record_date_text(std::uint32_t stamp, text::Language language);

}  // namespace trov::game
