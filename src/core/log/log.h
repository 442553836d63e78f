#pragma once

namespace trov {

enum class LogLevel { debug, info, warning, error };

/// Messages below this level are dropped. It starts at `info`.
void log_set_level(LogLevel level);

/// The one logging call, for any thread. A message starts with the area it comes from ("Race: ")
/// and is cut at 2047 bytes.
[[gnu::format(printf, 2, 3)]] void log_message(LogLevel level, const char* format, ...);

}  // namespace trov
