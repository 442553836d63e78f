#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/log/log.h"

namespace trov {

/// Keeps the log small: folds a message that repeats at once into a count, lets only warnings and
/// errors pass beyond `soft_limit` bytes, and nothing beyond `hard_limit`. What it passes on is
/// appended to a text the caller keeps, so that a line costs no allocation once that text and
/// `last` have grown to the longest line.
struct LogLimiter {
    std::uint64_t soft_limit = 2 << 20;
    std::uint64_t hard_limit = 4 << 20;
    std::uint64_t written = 0;
    bool warned = false;  ///< The log has been announced as long.
    bool full = false;
    std::string last;  ///< The key of the last line passed on.
    std::uint64_t repeats = 0;

    /// Appends to `out` what to write for one message, possibly nothing. `key` is the line without
    /// time and level.
    void feed(LogLevel level, std::string_view key, std::string_view line, std::string& out);

    /// Appends the pending count of repeats as a line, if there is one.
    void finish(std::string& out);

    /// Counts a text as written and appends it to `out`.
    void take(std::string_view text, std::string& out);
};

}  // namespace trov
