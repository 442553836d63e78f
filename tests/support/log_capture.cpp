/*
 * Puts a callback in place of SDL's log output and gathers the messages in strings that one mutex
 * guards. The destructor installs SDL's default output function, not the one that was set before.
 */
#include "tests/support/log_capture.h"

#include <SDL3/SDL_log.h>

namespace trov::test {

LogCapture::LogCapture() {
    // The lambda captures nothing so that it converts to the plain function pointer SDL takes; the
    // object arrives through `self`.
    const auto collect = [](void* self, int, SDL_LogPriority priority, const char* message) {
        auto& capture = *static_cast<LogCapture*>(self);
        const std::lock_guard lock(capture.mutex_);
        capture.text_.append(message).push_back('\n');
        if (priority >= SDL_LOG_PRIORITY_WARN) {
            capture.warnings_.append(message).push_back('\n');
        }
    };
    SDL_SetLogOutputFunction(collect, this);
}

LogCapture::~LogCapture() {
    SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr);
}

std::string LogCapture::text() const {
    const std::lock_guard lock(mutex_);
    return text_;
}

std::string LogCapture::warnings() const {
    const std::lock_guard lock(mutex_);
    return warnings_;
}

void LogCapture::reserve(std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    text_.reserve(bytes);
    warnings_.reserve(bytes);
}

}  // namespace trov::test
