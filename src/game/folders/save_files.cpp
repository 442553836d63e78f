#include "game/folders/save_files.h"

#include <SDL3/SDL_error.h>

#include "core/files/host_files.h"
#include "core/log/log.h"
#include "core/time/local_time.h"
#include "game/saves/save_text.h"

namespace trov::game {
namespace {

constexpr int kMaxCandidates = 999;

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
    const std::string temporary = path + ".tmp";
    if (!write_host_text(temporary, save_to_text(state))) {
        set_error(error, "cannot write " + temporary);
        return false;
    }
    if (!host_rename(temporary, path)) {
        const std::string reason = "cannot rename to " + path + ": " + SDL_GetError();
        // A failed write was logged where it failed; a failed rename is logged here.
        log_message(LogLevel::error, "Cannot save %s: %s", path.c_str(), reason.c_str());
        set_error(error, reason);
        return false;
    }
    return true;
}

std::optional<GameState> read_save(const std::string& path, std::string* error) {
    const std::optional<std::string> text = read_host_text(path);
    if (!text) {
        set_error(error, "no save at " + path);
        return std::nullopt;
    }
    try {
        return load_from_text(*text);
    } catch (const std::exception& failure) {
        set_error(error, failure.what());
        return std::nullopt;
    }
}

std::string set_aside_save(const std::string& path, std::string* error) {
    const std::string stamp = format_local_time(unix_time(), "-%Y%m%d-%H%M%S");
    const std::string first = path + ".unreadable" + stamp;
    const std::string candidate = free_name(first);
    if (candidate.empty()) {
        set_error(error, "no free name for " + first);
        return {};
    }
    if (host_rename(path, candidate) || host_copy_file(path, candidate)) {
        return candidate;
    }
    set_error(error, "cannot move " + path + " to " + candidate + ": " + SDL_GetError());
    return {};
}

}  // namespace trov::game
