/*
 * Reads the system clock in whole seconds and formats such times in the local zone; a result
 * longer than 127 bytes comes out empty.
 */
#include "core/local_time.h"

#include <ctime>

namespace trov {

std::int64_t unix_time() {
    return std::time(nullptr);
}

std::string format_local_time(std::int64_t seconds, const char* format) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local)) {
        return {};
    }
    char text[128];
    return {text, std::strftime(text, sizeof text, format, &local)};
}

}  // namespace trov
