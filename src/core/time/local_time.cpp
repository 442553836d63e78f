/*
 * Gives the calendar time in seconds or milliseconds and formats such times. Both clocks ask
 * `start_time` first: without a start from the environment they read the system's clock, otherwise
 * they add the frame clock to that start. The formatters depend on neither and take whatever
 * seconds they are given.
 */
#include "core/time/local_time.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <optional>

#include "core/process/environment.h"
#include "core/time/frame_clock.h"

namespace trov {

namespace {

constexpr const char* kClockStartVariable = "TROV_CLOCK_START";

/// The calendar's time at the process's start that the environment sets, if it sets a number.
std::optional<std::int64_t> clock_start() {
    const std::optional<std::string> text = env(kClockStartVariable);
    if (!text) {
        return std::nullopt;
    }
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    // The whole text must be a number: "12x" stops short of the end, and an empty text is an
    // error.
    if (error != std::errc() || end != text->data() + text->size()) {
        return std::nullopt;
    }
    return seconds;
}

/// Read once: the calendar must not jump when the environment changes.
const std::optional<std::int64_t>& start_time() {
    static const std::optional<std::int64_t> start = clock_start();
    return start;
}

std::string format_time(const std::tm& time, const char* format) {
    char text[128];
    // `strftime` returns 0 when the result does not fit the buffer, which gives an empty string.
    return {text, std::strftime(text, sizeof text, format, &time)};
}

}  // namespace

std::int64_t unix_time() {
    const std::optional<std::int64_t>& start = start_time();
    if (!start) {
        return std::time(nullptr);
    }
    // The fixed frame clock starts at one second, so a start of 1000 first reads as 1001 here and
    // as 1001000 in milliseconds.
    return *start + static_cast<std::int64_t>(frame_clock::now_ns() / 1'000'000'000);
}

std::int64_t unix_time_ms() {
    const std::optional<std::int64_t>& start = start_time();
    if (!start) {
        const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
    }
    return *start * 1000 + static_cast<std::int64_t>(frame_clock::now_ns() / 1'000'000);
}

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
