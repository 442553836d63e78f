#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The short texts of replay lists.

namespace trov::race {

struct ReplayEntry;

/// Letters of a replay's own texts that a list shows: a caption anyone gives fits.
inline constexpr std::size_t kReplayTextLetters = 40;

/// A text that a replay file or its name brings (its title, course or car) as a list shows it: an
/// outside text (core/text/outside_text.h) of at most `kReplayTextLetters` letters, so that no
/// file can break the list's lines, turn its texts around or lay out a page of text.
std::string shown_replay_text(std::string_view text);

/// "2024/01/31" from the time stamp that ends a replay's file name; empty when it has none.
std::string record_date(const std::string& file_name);

/// The day of recording, or else that of the file's name.
std::string replay_date(const ReplayEntry& entry);

/// "2KB", rounded up.
std::string replay_size_text(std::uint64_t bytes);

/// "1:23.457", or dashes for no time.
std::string replay_time_text(double seconds);

/// The title as a list shows it; without one "2024/01/31 23:59" from the file's name, or else that
/// name as a list shows it.
std::string replay_display_name(const ReplayEntry& entry);

}  // namespace trov::race
