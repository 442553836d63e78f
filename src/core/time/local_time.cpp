#include "core/time/local_time.h"

#include <ctime>

namespace trov {

std::int64_t unix_time() {
    return std::time(nullptr);
}

namespace {

std::string format_time(const std::tm& time, const char* format) {
    char text[128];
    return {text, std::strftime(text, sizeof text, format, &time)};
}

}  // namespace

std::string format_local_time(std::int64_t seconds, const char* format) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    return localtime_r(&time, &local) ? format_time(local, format) : std::string();
}

std::string format_utc_time(std::int64_t seconds, const char* format) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    return gmtime_r(&time, &utc) ? format_time(utc, format) : std::string();
}

}  // namespace trov
