/*
 * Decides what each message adds to the log and returns it as text, while `written` keeps the
 * running size that both limits are checked against. What `feed` lets out goes through `take`, and
 * a new line comes after the count of the repeats before it.
 */
#include "core/log/log_limiter.h"

#include <utility>

namespace trov {

std::string LogLimiter::feed(LogLevel level, std::string_view key, std::string_view line) {
    if (full) {
        return {};
    }
    // `last` starts empty, so without this test a first message with an empty key would count as a
    // repeat.
    if (!last.empty() && key == last) {
        ++repeats;
        return {};
    }
    const std::string count_line = finish();
    if (written + line.size() > hard_limit) {
        full = true;
        return count_line + take("--- The log is full: nothing more is written this session ---\n");
    }
    if (level < LogLevel::warning && written + line.size() > soft_limit) {
        if (std::exchange(warned, true)) {
            return count_line;
        }
        return count_line + take("--- The log is long: only warnings and errors from here ---\n");
    }
    last = key;
    return count_line + take(std::string(line));
}

std::string LogLimiter::finish() {
    const std::uint64_t count = std::exchange(repeats, 0);
    if (count == 0) {
        return {};
    }
    return take("        (repeated " + std::to_string(count) +
                (count == 1 ? " more time)\n" : " more times)\n"));
}

std::string LogLimiter::take(std::string text) {
    written += text.size();
    return text;
}

}  // namespace trov
