/*
 * Loads and saves one settings file while tracking whether it may be written. `load` comes first,
 * since it sets the path and finds the state; `save` checks that state before writing and updates
 * it with the result. `take_over` lifts the block on a file that was not read, and `warning` words
 * the state for the player. `reason_` changes together with the state.
 */
#include "app/settings/config_file.h"

#include <utility>

#include "core/files/durable_write.h"
#include "core/files/host_files.h"
#include "core/log/log.h"

namespace trov {
namespace {

/// Why the file may not be written over, by the rule that every replacement keeps: for a file
/// that could be read, that no one may write it. Empty when it may be.
std::string write_refusal(const std::string& path) {
    return replace_target(path).refusal;
}

}  // namespace

IniDocument ConfigFile::load(std::string path) {
    path_ = std::move(path);
    std::string refusal;
    std::optional<IniDocument> read = IniDocument::load(path_, &refusal);
    if (!refusal.empty()) {
        state_ = State::untouched;
        reason_ = std::move(refusal);
        log_message(LogLevel::warning,
                    "%s is not read: %s; it is kept as it is, and this run's settings are not "
                    "saved",
                    path_.c_str(), reason_.c_str());
    } else if (std::string locked = read ? write_refusal(path_) : std::string(); !locked.empty()) {
        // Only a file that was read is tested for write permission. A missing one gives neither a
        // refusal nor a document, so the state stays `in_use` and the first save may create it.
        state_ = State::read_only;
        reason_ = std::move(locked);
        log_message(LogLevel::info, "%s is read-only: this run's changes are not saved",
                    path_.c_str());
    }
    return std::move(read).value_or(IniDocument{});
}

void ConfigFile::save(const IniDocument& config) {
    // A file given write permission again takes the changes made meanwhile.
    if (state_ == State::read_only && write_refusal(path_).empty()) {
        state_ = State::in_use;
        reason_.clear();
    }
    // Unlike the read-only state, `untouched` is not tested again here: only `take_over` ends it,
    // so settings that began as defaults cannot replace a file the player has not given up.
    if (state_ == State::untouched || state_ == State::read_only) {
        return;
    }
    const WriteResult written = replace_host_file(path_, as_bytes(config.serialize()));
    if (written) {
        state_ = State::in_use;
        reason_.clear();
        return;
    }
    // This state does not stop the next call, which tries the whole document again and returns to
    // `in_use` if it succeeds.
    state_ = State::not_saved;
    reason_ = written.reason;
    log_message(LogLevel::warning, "Could not save %s", path_.c_str());
}

void ConfigFile::take_over() {
    // The other states are left as they are. Nothing is written here; the next `save` replaces the
    // file.
    if (state_ == State::untouched) {
        state_ = State::in_use;
        reason_.clear();
        log_message(LogLevel::info, "%s: this run's settings are saved over it, as chosen",
                    path_.c_str());
    }
}

std::string ConfigFile::warning() const {
    switch (state_) {
    case State::untouched:
        return "Settings not read (config.ini: " + reason_ +
               "): the defaults are in use, and the file is kept as it is";
    case State::read_only:
        return "Settings are read-only (config.ini): changes last until the game ends";
    case State::not_saved:
        return "Settings not saved (config.ini: " + reason_ + "): changes last until the game ends";
    case State::in_use:
        break;
    }
    return {};
}

}  // namespace trov
