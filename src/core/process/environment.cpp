/*
 * Reads ask the C library afresh on each call, so they see the latest change, while writes go
 * through SDL.
 */
#include "core/process/environment.h"

#include <SDL3/SDL_stdinc.h>

#include <cstdlib>

#include "core/text/strings.h"

namespace trov {

std::optional<std::string> env(const char* name) {
    // Copied at once, since a later change to the environment may invalidate the pointer.
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

bool env_is_set(const char* name) {
    return std::getenv(name) != nullptr;
}

int env_int(const char* name, int fallback) {
    const char* value = std::getenv(name);
    // A variable set to empty text still goes to the parser, not to the fallback.
    return value ? leading_int(value) : fallback;
}

double env_double(const char* name, double fallback) {
    const char* value = std::getenv(name);
    return value ? leading_double(value) : fallback;
}

// SDL keeps a copy of the environment; these two calls change both.
void set_env(const std::string& name, const std::string& value) {
    SDL_setenv_unsafe(name.c_str(), value.c_str(), 1);
}

void unset_env(const std::string& name) {
    SDL_unsetenv_unsafe(name.c_str());
}

}  // namespace trov
