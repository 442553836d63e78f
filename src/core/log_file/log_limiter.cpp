/*
 * Works out what one message adds to the log and appends it to the caller's text, counting each
 * byte in `written`. A pending count of repeats goes out ahead of the message that ends the run,
 * and before the limits are checked, so it counts towards them.
 */
#include "core/log_file/log_limiter.h"

#include <utility>

#include "core/text/strings.h"

namespace trov {

void LogLimiter::feed(LogLevel level, std::string_view key, std::string_view line,
                      std::string& out) {
    if (full) {
        return;
    }
    if (!last.empty() && key == last) {
        ++repeats;
        return;
    }
    finish(out);
    if (written + line.size() > hard_limit) {
        full = true;
        take("--- The log is full: nothing more is written this session ---\n", out);
        return;
    }
    // With 2097100 bytes written, an info line of 100 would pass the default 2097152 and is
    // dropped. `last` then stays as it was, so a warning repeated across dropped lines still
    // folds.
    if (level < LogLevel::warning && written + line.size() > soft_limit) {
        if (!std::exchange(warned, true)) {
            take("--- The log is long: only warnings and errors from here ---\n", out);
        }
        return;
    }
    last = key;
    take(line, out);
}

void LogLimiter::finish(std::string& out) {
    const std::uint64_t count = std::exchange(repeats, 0);
    if (count == 0) {
        return;
    }
    // The count is printed straight into `out`, so its size is taken from how much `out` has
    // grown.
    const std::size_t at = out.size();
    append_printf(out, "        (repeated %llu more %s)\n", static_cast<unsigned long long>(count),
                  count == 1 ? "time" : "times");
    written += out.size() - at;
}

void LogLimiter::take(std::string_view text, std::string& out) {
    written += text.size();
    out.append(text);
}

}  // namespace trov
