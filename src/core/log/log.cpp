#include "core/log/log.h"

#include <SDL3/SDL_log.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "core/text/outside_text.h"

namespace trov {
namespace {

std::atomic<LogLevel> g_minimum_level = LogLevel::info;

SDL_LogPriority priority_of(LogLevel level) {
    switch (level) {
    case LogLevel::debug:
        return SDL_LOG_PRIORITY_DEBUG;
    case LogLevel::warning:
        return SDL_LOG_PRIORITY_WARN;
    case LogLevel::error:
        return SDL_LOG_PRIORITY_ERROR;
    default:
        return SDL_LOG_PRIORITY_INFO;
    }
}

}  // namespace

void log_set_level(LogLevel level) {
    g_minimum_level = level;
}

void log_message(LogLevel level, const char* format, ...) {
    if (level < g_minimum_level) {
        return;
    }
    char text[2048];
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // Messages carry paths, names and titles from outside: none may break the line, move the
    // terminal's cursor or turn the text around it.
    const std::size_t written = length < 0 ? 0 : std::min<std::size_t>(length, sizeof text - 1);
    text[keep_outside_text(std::span(text, written))] = '\0';
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority_of(level), "%s", text);
}

}  // namespace trov
