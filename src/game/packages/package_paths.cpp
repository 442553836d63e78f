/*
 * Decides which paths a package may use, and supplies two helpers that other code calls: the
 * lower-cased extension of a path and an error report that always returns false. The path check
 * limits the length, splits at '/', tests each segment and then refuses folders shared by the
 * whole game.
 */
#include <algorithm>

#include "core/text/strings.h"
#include "game/packages/mod_package.h"

namespace trov::game {
namespace {

constexpr std::size_t kMaxPath = 96;
constexpr std::size_t kMaxSegment = 48;
constexpr std::size_t kMaxSegments = 3;

/// Folders that the mod scan reads for the whole game, not for one mod's car or wheel.
constexpr std::string_view kGameWideFolders[] = {"textures", "replacements", "files"};

bool safe_segment(std::string_view segment) {
    // Refusing a leading dot rules out "." and "..", so no segment can climb out of its folder.
    if (segment.empty() || segment.size() > kMaxSegment || segment.front() == '.') {
        return false;
    }
    return std::all_of(segment.begin(), segment.end(),
                       [](char c) { return is_alnum(c) || c == '-' || c == '.' || c == '_'; });
}

bool game_wide(std::string_view first) {
    return std::any_of(
        std::begin(kGameWideFolders), std::end(kGameWideFolders),
        [first](std::string_view folder) { return equals_ignore_case(first, folder); });
}

}  // namespace

bool safe_package_path(const std::string& path) {
    if (path.empty() || path.size() > kMaxPath) {
        return false;
    }
    const std::vector<std::string_view> segments = split(path, '/');
    if (segments.size() > kMaxSegments ||
        !std::all_of(segments.begin(), segments.end(), safe_segment)) {
        return false;
    }
    // A lone file name is exempt from the folder test: "files" passes, "Files/a.png" does not.
    return segments.size() == 1 || !game_wide(segments.front());
}

std::string extension_of(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string()
                                    : to_lower(std::string_view(path).substr(dot + 1));
}

bool fail(std::string* error, const std::string& text) {
    // A null `error` is allowed; the constant result lets callers write `return fail(...)`.
    if (error != nullptr) {
        *error = text;
    }
    return false;
}

}  // namespace trov::game
