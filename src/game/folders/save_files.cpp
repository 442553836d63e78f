/*
 * Turns a career into text on disk and back, and moves an unreadable save out of the way. Failures
 * come back as false, nothing or an empty path, with the reason in the optional error text.
 */
#include "game/folders/save_files.h"

#include <SDL3/SDL_error.h>

#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/time/local_time.h"
#include "game/saves/save_text.h"

namespace trov::game {
namespace {

constexpr int kMaxCandidates = 999;
/// A career of every car and record the game has is far smaller.
constexpr std::uint64_t kLargestTextSave = 64ull << 20;

void set_error(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

/// The first name at `first` or `first` + "-n" that nothing holds; empty when all are taken.
std::string free_name(const std::string& first) {
    if (!host_path_exists(first)) {
        return first;
    }
    // Counting starts at 2 because the plain name stands for the first, so the names tried run
    // from "-2" to "-999".
    for (int n = 2; n <= kMaxCandidates; ++n) {
        const std::string candidate = first + "-" + std::to_string(n);
        if (!host_path_exists(candidate)) {
            return candidate;
        }
    }
    return {};
}

}  // namespace

bool write_save(const std::string& path, const GameState& state, std::string* error) {
    if (path.empty()) {
        set_error(error, "no save file");
        return false;
    }
    const WriteResult written = replace_host_file(path, as_bytes(save_to_text(state)));
    if (!written) {
        set_error(error, "cannot write " + path + ": " + written.reason);
        return false;
    }
    return true;
}

std::optional<GameState> read_save(const std::string& path, std::string* error) {
    const HostRead read = read_bounded_host_file(path, kLargestTextSave);
    if (!read.bytes) {
        // A missing file is reported by its path alone; any other read failure adds its reason.
        set_error(error, "no save at " + path + (read.missing ? "" : ": " + read.reason));
        return std::nullopt;
    }
    // Text that is not a valid save makes the loader throw. The exception ends here and becomes
    // the error text, so callers only have to check for an empty result.
    try {
        return load_from_text(std::string(as_text(*read.bytes)));
    } catch (const std::exception& failure) {
        set_error(error, failure.what());
        return std::nullopt;
    }
}

std::string set_aside_save(const std::string& path, std::string* error) {
    // The stamp counts whole seconds, so two saves set aside within one second get the same name;
    // free_name() then tells them apart.
    const std::string stamp = format_local_time(unix_time(), "-%Y%m%d-%H%M%S");
    const std::string first = path + ".unreadable" + stamp;
    const std::string candidate = free_name(first);
    if (candidate.empty()) {
        set_error(error, "no free name for " + first);
        return {};
    }
    // The copy is tried only when the rename fails. After a copy the unreadable file is still at
    // `path` too, so a returned name does not mean that `path` is free.
    if (host_rename(path, candidate) || host_copy_file(path, candidate)) {
        return candidate;
    }
    set_error(error, "cannot move " + path + " to " + candidate + ": " + SDL_GetError());
    return {};
}

}  // namespace trov::game
