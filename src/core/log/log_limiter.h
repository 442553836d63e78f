#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/log.h"

namespace trov {

/// Keeps the log small: folds a message that repeats at once into a count, lets only warnings and
/// errors pass beyond `soft_limit` bytes, and nothing beyond `hard_limit`.
struct LogLimiter {
    std::uint64_t soft_limit = 2 << 20;
    std::uint64_t hard_limit = 4 << 20;
    std::uint64_t written = 0;
    bool warned = false;  ///< The log has been announced as long.
    bool full = false;
    std::string last;  ///< The key of the last line passed on.
    std::uint64_t repeats = 0;

    /// What to write for one message, possibly nothing. `key` is the line without time and level.
    std::string feed(LogLevel level, std::string_view key, std::string_view line);

    /// The pending count of repeats as a line, or nothing.
    std::string finish();

    /// Counts a text as written and hands it back.
    std::string take(std::string text);
};

}  // namespace trov
