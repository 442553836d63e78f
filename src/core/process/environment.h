#pragma once

#include <optional>
#include <string>

// The process's environment, where the developer switches (TROV_*) live. Variables are set only
// during start-up, before other threads exist.

namespace trov {

/// The variable's value, which may be empty; nothing when it is not set.
std::optional<std::string> env(const char* name);

/// Whether the variable is set, whatever its value.
bool env_is_set(const char* name);

/// The number that the variable starts with (0 if none), or `fallback` when it is not set.
int env_int(const char* name, int fallback);
double env_double(const char* name, double fallback);

/// Sets a variable for this process, SDL included.
void set_env(const std::string& name, const std::string& value);
void unset_env(const std::string& name);

}  // namespace trov
