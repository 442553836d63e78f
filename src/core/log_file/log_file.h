#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/log/log.h"

/// The log file in the user data folder. While it is open it receives all of SDL's log output,
/// and so every `log_message`. Any thread may call any of these.
namespace trov::log_file {

/// Moves the last run's log aside, starts a new one in `folder` (which ends with a separator) and
/// installs the crash handlers. True at once when a log is open already.
bool open(const std::string& folder);

/// Ends the log with "Closed normally".
void close();

/// Writes the lines held back once they have waited the batching interval at `now_ms` (SDL's tick
/// counter), so that the last lines of a program that has gone quiet still reach the file.
/// Called once a frame.
void flush_due(std::uint64_t now_ms);

/// Empty while closed.
std::string path();

/// The name of this run's log, or of the previous run's.
std::string file_name(bool previous);

/// The text as a line of the log holds it: an outside text (core/text/outside_text.h), without the
/// player's home folder and name.
std::string redact(std::string_view text);

/// The log's line for a message, time and level first, into `line` over what it held.
void format_line(double seconds, LogLevel level, std::string_view text, std::string& line);

/// Signal-safe. The first call writes what is buffered and the note, and silences the log for
/// good; later calls do nothing.
void crash_note(const char* text);

/// Signal-safe. Writes one more line.
void crash_append(const char* text);

}  // namespace trov::log_file
