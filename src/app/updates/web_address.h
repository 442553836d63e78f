#pragma once

#include <string_view>

namespace trov {

/// Whether a release address from outside may be stored and opened: it begins with "https://" or
/// "http://" and holds no space, control byte or DEL, any of which could break a line of
/// config.ini or change what the browser is handed.
bool is_web_address(std::string_view address);

}  // namespace trov
