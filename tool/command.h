#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/temporary_place.h"
#include "disc/disc.h"
#include "tool/file_words.h"

namespace trov::tool {

/// One command of `zv3tool`. `run` prints its results, writes files only through `save` and
/// returns the exit status: 1 at once after a failed write. Every other failure is an exception,
/// which `main` reports. `files` names the host files among its words, so that none it reads is
/// written over.
struct Command {
    const char* name;
    const char* args;
    const char* help;
    std::size_t min_args;
    std::function<int(Disc&, const Args&)> run;
    FileWords files;
};

/// Filled before `main` starts and only read afterwards.
std::vector<Command>& commands();

/// Defined at namespace scope in a `trov_plugin(zv3tool ...)` source, it adds that file's commands.
/// Names are unique: `main` refuses to start while two commands share one.
struct Registration {
    Registration(std::initializer_list<Command> rows);
};

/// Each name that more than one registered command has, once, in the order of registration.
std::vector<std::string> repeated_command_names();

/// Writes a host file, making its folders, whole once the command has done (tool/outputs.h). Says
/// so on standard error when that fails.
bool save(const std::string& path, ByteSpan bytes);
bool save(const std::string& path, std::string_view text);

/// For a writer of its own (a stream, a folder that a library fills): where to write what is meant
/// for `path` now. Nothing, said on standard error, when it may not be written there.
std::optional<std::string> output_path(const std::string& path, TemporaryPlace::Kind kind);

/// `save` for a name that comes from the disc: one that would leave `folder` is refused.
bool save_under(const std::string& folder, std::string_view name, ByteSpan bytes);
bool save_under(const std::string& folder, std::string_view name, std::string_view text);

/// A text read from a disc or an archive (a name, a title, a message that quotes one) as it may be
/// printed: without the control characters, separators and format characters that would move
/// the terminal's cursor, start a line of their own or turn the text around. A byte that starts
/// no UTF-8, such as a letter in the game's own encoding, is shown as \xNN.
std::string shown(std::string_view text);

/// An entry that must exist; throws FormatError otherwise.
const Volume::Entry& need(const Volume& volume, const std::string& path);
/// The content of such an entry.
Bytes read_needed(const Volume& volume, const std::string& path);

}  // namespace trov::tool
