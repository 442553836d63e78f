#pragma once

#include <string>
#include <vector>

#include "platform/windowless.h"

namespace trov::platform::discord {

/// Where the chat application's socket may be, in the order to try: the runtime and temporary
/// folders that the environment names, then "/tmp", each plain and in the sandboxed packages'
/// folders, with the socket numbers 0 to 9.
std::vector<std::string> socket_paths(const EnvLookup& lookup);

}  // namespace trov::platform::discord
