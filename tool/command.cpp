/*
 * Holds the list of commands that the tool's source files register, and the helpers those commands
 * share for writing files, printing text and finding volume entries. Each way of saving ends in
 * the `save` for bytes, which asks `output_path` where to write for now. Failures to write are
 * reported on standard error and returned, while a missing entry is thrown.
 */
#include "tool/command.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/text/outside_text.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "tool/outputs.h"

namespace trov::tool {

// The list is made on the first call. Registrations in different files run in no fixed order
// before `main`, so a plain global might not exist yet when the first one needs it.
std::vector<Command>& commands() {
    static std::vector<Command> all;
    return all;
}

Registration::Registration(std::initializer_list<Command> rows) {
    commands().insert(commands().end(), rows);
}

// The second sight of a name adds it and later ones find it there already: a, b, a, a gives just
// a.
std::vector<std::string> repeated_command_names() {
    std::set<std::string_view> seen;
    std::vector<std::string> repeated;
    for (const Command& command : commands()) {
        const bool first = seen.insert(command.name).second;
        if (!first && std::ranges::find(repeated, command.name) == repeated.end()) {
            repeated.emplace_back(command.name);
        }
    }
    return repeated;
}

bool save(const std::string& path, ByteSpan bytes) {
    const std::optional<std::string> staged = output_path(path, TemporaryPlace::Kind::file);
    if (!staged) {
        return false;
    }
    Outputs& outputs = Outputs::of_this_run();
    // A stream is written directly, and its error comes with a reason.
    if (outputs.is_stream(*staged)) {
        const WriteResult written = write_host_stream(*staged, bytes);
        if (!written) {
            std::fprintf(stderr, "failed to write %s: %s\n", path.c_str(), written.reason.c_str());
        }
        return static_cast<bool>(written);
    }
    if (!write_host_file(*staged, bytes)) {
        outputs.spoil();
        // Names the path the user gave, not the staged one where the bytes were going.
        std::fprintf(stderr, "failed to write %s\n", path.c_str());
        return false;
    }
    return true;
}

// On refusal it marks the run's outputs as spoiled and prints the reason, so callers need only
// return.
std::optional<std::string> output_path(const std::string& path, TemporaryPlace::Kind kind) {
    std::string refusal;
    std::optional<std::string> staged = Outputs::of_this_run().staged(path, kind, &refusal);
    if (!staged) {
        Outputs::of_this_run().spoil();
        std::fprintf(stderr, "failed to write %s: %s\n", path.c_str(), refusal.c_str());
    }
    return staged;
}

bool save(const std::string& path, std::string_view text) {
    return save(path, as_bytes(text));
}

bool save_under(const std::string& folder, std::string_view name, ByteSpan bytes) {
    // The name is joined and checked before anything is staged or written.
    const std::optional<std::string> path = safe_join(folder, name);
    if (!path) {
        std::fprintf(stderr, "refusing to write %s: it lies outside %s\n", shown(name).c_str(),
                     folder.c_str());
        return false;
    }
    return save(*path, bytes);
}

bool save_under(const std::string& folder, std::string_view name, std::string_view text) {
    return save_under(folder, name, as_bytes(text));
}

std::string shown(std::string_view text) {
    // Lies above the last Unicode code point, 0x10FFFF, so no character can be mistaken for it.
    constexpr char32_t kNoUtf8 = 0xFFFFFFFF;
    std::string clean;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        if (utf8::next_valid(text, position, kNoUtf8) == kNoUtf8) {
            // The cast keeps a byte such as 0xFF from being widened as a negative number: "A",
            // 0xFF, "B" comes out as A\xFFB.
            append_printf(clean, "\\x%02X", static_cast<unsigned char>(text[start]));
        } else {
            clean += outside_text(text.substr(start, position - start));
        }
    }
    return clean;
}

// The reference points to the volume's own entry, so it must not be used after the volume is gone.
const Volume::Entry& need(const Volume& volume, const std::string& path) {
    const Volume::Entry* entry = volume.find(path);
    if (!entry) {
        throw FormatError("not found in ZV3.VOL: " + path);
    }
    return *entry;
}

Bytes read_needed(const Volume& volume, const std::string& path) {
    return volume.read(need(volume, path));
}

}  // namespace trov::tool
