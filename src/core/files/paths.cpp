/*
 * Splits and joins paths purely as text, returning views into the caller's string where a part is
 * enough. `safe_join` adds the `stays_inside` check to `join_path`, and the stem and extension
 * both build on `path_file_name`.
 */
#include "core/files/paths.h"

#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::string_view kSeparators = "/\\";
constexpr std::size_t kNone = std::string_view::npos;

bool names_drive(std::string_view path) {
    return path.size() >= 2 && is_alpha(path[0]) && path[1] == ':';
}

}  // namespace

std::string with_separator(std::string_view folder) {
    std::string path(folder);
    if (!path.empty() && !is_separator(path.back())) {
        path += '/';
    }
    return path;
}

std::string join_path(std::string_view folder, std::string_view name) {
    // An empty folder adds no separator, so "" and "x" give "x", not "/x".
    return with_separator(folder).append(name);
}

bool stays_inside(std::string_view name) {
    if (name.empty() || is_separator(name.front()) || names_drive(name) ||
        name.find('\0') != kNone) {
        return false;
    }
    // The added slashes let one search find ".." at either end: ".." becomes "/../", while "..a"
    // becomes "/..a/" and passes. "a/../b" is refused too.
    return !contains("/" + replace_all(name, "\\", "/") + "/", "/../");
}

std::optional<std::string> safe_join(std::string_view folder, std::string_view name) {
    if (!stays_inside(name)) {
        return std::nullopt;
    }
    return join_path(folder, name);
}

std::string_view path_parent(std::string_view path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    if (separator == kNone) {
        return {};
    }
    // Keeps the root's separator: "/a" has the parent "/".
    return path.substr(0, separator == 0 ? 1 : separator);
}

std::string_view path_file_name(std::string_view path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    return separator == kNone ? path : path.substr(separator + 1);
}

std::string_view path_stem(std::string_view path) {
    const std::string_view name = path_file_name(path);
    // Without a dot the whole name is the stem; ".png" has an empty stem.
    return name.substr(0, name.rfind('.'));
}

std::string_view path_extension(std::string_view path) {
    return path_file_name(path).substr(path_stem(path).size());
}

std::string path_with_suffix(std::string_view path, std::string_view suffix) {
    return std::string(path).insert(path.size() - path_extension(path).size(), suffix);
}

}  // namespace trov
