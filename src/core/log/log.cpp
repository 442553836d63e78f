#include "core/log/log.h"

#include <SDL3/SDL_log.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>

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
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority_of(level), "%s", text);
}

}  // namespace trov
