#pragma once

#include <cstdint>
#include <string>

#include "core/documents/ini.h"

namespace trov {

/// "config.ini", and whether this run writes it. A file that is there but cannot be read (too
/// large, unreadable, a folder, a pipe) is left untouched: the run starts from the defaults, the
/// screens say so, and nothing is written over it until the player chooses to (`take_over`). A
/// read-only file stays read-only: the run's changes are written once it is given write
/// permission again, or last until the run ends. Main thread only.
class ConfigFile {
public:
    enum class State : std::uint8_t {
        in_use,     ///< read, or not there yet: every change is written
        untouched,  ///< there but not read: the defaults are in use and nothing is written
        read_only,  ///< read, but no one may write it
        not_saved,  ///< the last write failed; the next change tries again
    };

    /// Reads the file; the empty document when it is missing or cannot be read.
    IniDocument load(std::string path);
    /// Writes `config` over the file unless it is untouched or read-only; a failure is logged.
    void save(const IniDocument& config);
    /// The player's choice: the file that could not be read is written over from now on.
    void take_over();

    State state() const { return state_; }
    const std::string& path() const { return path_; }
    /// Why the file is not read or written; empty while it is in use.
    const std::string& reason() const { return reason_; }
    /// One line that says what the player's settings come to; empty while the file is in use.
    std::string warning() const;

private:
    std::string path_;
    State state_ = State::in_use;
    std::string reason_;
};

}  // namespace trov
