/*
 * Takes over SDL's log output between `open` and `close` and writes it to a file in batches.
 * `output` redacts a message into `key`, `format_line` adds time and level, the limiter folds or
 * drops it, and `append_locked` collects the result in `g_buf` until a flush. The mutex guards
 * `State` and orders the writers, while the crash functions work without it, on the atomics and
 * `g_buf` alone. Functions ending in `_locked` expect the caller to hold the mutex.
 */
#include "core/log_file/log_file.h"

#include <SDL3/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/log_file/crash_handlers.h"
#include "core/log_file/log_limiter.h"
#include "core/log_file/log_redactor.h"
#include "core/process/app_identity.h"
#include "core/text/outside_text.h"
#include "core/text/strings.h"
#include "core/time/local_time.h"

namespace trov::log_file {
namespace {

constexpr std::uint64_t kFlushIntervalMs = 1000;
/// Room reserved for a line as it is made: a message is cut at 2047 bytes, and hiding the user's
/// name can lengthen it.
constexpr std::size_t kLineRoom = 4096;

// What a signal handler touches, without the mutex: a signal may arrive while that is held.
std::atomic<int> g_descriptor = -1;
// Lines not yet in the file; only the first `g_held` bytes count.
char g_buf[16384];
std::atomic<std::size_t> g_held = 0;
std::atomic<bool> g_crashed = false;

struct State {
    std::mutex mutex;
    std::string path;
    std::uint64_t last_flush_ms = 0;
    SDL_LogOutputFunction previous_output = nullptr;
    void* previous_userdata = nullptr;
    LogRedactor redactor;
    LogLimiter limiter;
    // A line as it is made: without the player's name, then with time and level, then with what
    // the limiter adds. Reused, so that a line logged during a race costs no allocation.
    std::string key;
    std::string line;
    std::string text;
};

/// Never destroyed: detached threads may still log while the process exits.
State& state() {
    static State* const instance = new State;
    return *instance;
}

void write_all(std::string_view text) {
    while (!text.empty() && g_descriptor >= 0) {
        const ssize_t written = ::write(g_descriptor, text.data(), text.size());
        // An error drops the rest of the text, so a full disk cannot keep the caller in this loop.
        if (written <= 0) {
            return;
        }
        text.remove_prefix(written);
    }
}

void write_held() {
    write_all({g_buf, g_held});
    g_held = 0;
}

/// The lines held have waited long enough.
bool due(std::uint64_t now_ms) {
    return now_ms - state().last_flush_ms >= kFlushIntervalMs;
}

void flush_locked() {
    write_held();
    state().last_flush_ms = SDL_GetTicks();
}

void append_locked(std::string_view text, bool flush) {
    // What is held goes out first, which keeps the lines in order: with 16000 bytes held, a text
    // of 500 would make 16500, over the 16384 there are. A text larger than the whole buffer then
    // goes straight to the file.
    if (g_held + text.size() > sizeof g_buf) {
        flush_locked();
    }
    if (text.size() > sizeof g_buf) {
        write_all(text);
        return;
    }
    // The count grows only after the bytes are copied, so a signal handler that interrupts the
    // copy does not write a half-made line.
    g_held += text.copy(g_buf + g_held, text.size());
    if (flush || due(SDL_GetTicks())) {
        flush_locked();
    }
}

LogLevel level_of(SDL_LogPriority priority) {
    switch (priority) {
    case SDL_LOG_PRIORITY_TRACE:
    case SDL_LOG_PRIORITY_VERBOSE:
    case SDL_LOG_PRIORITY_DEBUG:
        return LogLevel::debug;
    case SDL_LOG_PRIORITY_WARN:
        return LogLevel::warning;
    case SDL_LOG_PRIORITY_ERROR:
    case SDL_LOG_PRIORITY_CRITICAL:
        return LogLevel::error;
    default:
        return LogLevel::info;
    }
}

void output(void*, int category, SDL_LogPriority priority, const char* message) {
    State& log = state();
    // The output that was there before gets the message as it came, neither redacted nor limited,
    // and also after a crash note.
    if (log.previous_output) {
        log.previous_output(log.previous_userdata, category, priority, message);
    }
    if (!message || g_crashed) {
        return;
    }
    const std::lock_guard lock(log.mutex);
    // `close` may have run while this thread waited for the mutex; such a message is dropped.
    if (g_descriptor < 0) {
        return;
    }
    const LogLevel level = level_of(priority);
    // The limiter compares keys, so the key must not hold the time, or no two messages would be
    // equal.
    log.redactor.apply(message, log.key);
    format_line(SDL_GetTicksNS() / 1e9, level, log.key, log.line);
    log.text.clear();
    log.limiter.feed(level, log.key, log.line, log.text);
    if (!log.text.empty()) {
        // Warnings and errors reach the file at once, while lesser lines may wait for the flush
        // interval.
        append_locked(log.text, level >= LogLevel::warning);
    }
}

void keep_line_room(State& log) {
    for (std::string* text : {&log.key, &log.line, &log.text, &log.limiter.last}) {
        text->reserve(kLineRoom);
    }
}

LogRedactor redactor_for_this_user() {
    const char* folder = SDL_GetUserFolder(SDL_FOLDER_HOME);
    std::string_view home = folder ? folder : "";
    // The user's name is taken from the last part of the home path, "player" in "/home/player/",
    // so the closing separator has to go first.
    while (!home.empty() && is_separator(home.back())) {
        home.remove_suffix(1);
    }
    const std::string_view user = path_parent(home).empty() ? "" : path_file_name(home);
    return {std::string(home), std::string(user)};
}

std::string first_line() {
    const std::string started = format_local_time(unix_time(), "%Y-%m-%d %H:%M:%S");
    return strprintf("%s %s on %s, started %s\n", app_identity().name.c_str(),
                     app_identity().version.c_str(), SDL_GetPlatform(), started.c_str());
}

}  // namespace

// SDL holds a lock of its own while it calls `output`, which then takes our mutex. So `open` and
// `close` change SDL's output function only while they do not hold the mutex.
bool open(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    State& log = state();
    {
        const std::lock_guard lock(log.mutex);
        if (g_descriptor >= 0) {
            return true;
        }
        const std::string path = folder + file_name(false);
        // This must come before the open below, whose O_TRUNC would erase the last run's log. The
        // result is not used, since a first run has nothing to move.
        host_rename(path, folder + file_name(true));
        g_descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (g_descriptor < 0) {
            return false;
        }
        log.path = path;
        log.redactor = redactor_for_this_user();
        keep_line_room(log);
        // Written past the limiter, so it does not count towards the limits.
        append_locked(first_line(), true);
    }
    SDL_GetLogOutputFunction(&log.previous_output, &log.previous_userdata);
    SDL_SetLogOutputFunction(output, nullptr);
    platform::install_crash_handlers();
    return true;
}

void close() {
    State& log = state();
    {
        const std::lock_guard lock(log.mutex);
        if (g_descriptor < 0) {
            return;
        }
        // `text` still holds what the last message added, which would otherwise be written a
        // second time.
        log.text.clear();
        log.limiter.finish(log.text);
        append_locked(log.text, false);
        // This line skips the limiter, so it appears even in a log that is full.
        append_locked("Closed normally\n", true);
        ::close(g_descriptor.exchange(-1));
        log.path.clear();
    }
    SDL_SetLogOutputFunction(log.previous_output, log.previous_userdata);
}

void flush_due(std::uint64_t now_ms) {
    const std::lock_guard lock(state().mutex);
    if (g_descriptor >= 0 && g_held > 0 && due(now_ms)) {
        flush_locked();
    }
}

std::string path() {
    const std::lock_guard lock(state().mutex);
    return state().path;
}

std::string file_name(bool previous) {
    return app_identity().short_name + (previous ? ".prev.log" : ".log");
}

std::string redact(std::string_view text) {
    const std::lock_guard lock(state().mutex);
    // The redactor keeps the home folder and name as outside texts, so the text must take the same
    // form before it is searched.
    return state().redactor.apply(outside_text(text));
}

void format_line(double seconds, LogLevel level, std::string_view text, std::string& line) {
    static constexpr const char* kNames[] = {"DEBUG", "INFO ", "WARN ", "ERROR"};
    // The line gets exactly one line break at its end, whatever the message brought. For example,
    // 12.5 seconds, a warning and "Race: lost\n" give "   12.500 WARN  Race: lost".
    while (text.ends_with('\n') || text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    line.clear();
    append_printf(line, "%9.3f %s ", seconds, kNames[static_cast<int>(level)]);
    line.append(text).push_back('\n');
}

void crash_note(const char* text) {
    // The exchange lets one caller through, even if two threads fail together. The held lines are
    // written before the note, so the file keeps the order of events.
    if (!g_crashed.exchange(true)) {
        write_held();
        crash_append(text);
    }
}

void crash_append(const char* text) {
    write_all(text);
    write_all("\n");
}

}  // namespace trov::log_file
