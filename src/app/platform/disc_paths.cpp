/*
 * Handles disc paths purely as text, without asking the file system, so that a path from another
 * system can still be compared, resolved and listed. Whether a path is a URL or starts with a
 * drive decides how it is treated. The container functions find the same marker in two paths and
 * swap or compare what reaches up to the end of the id.
 */
#include "app/platform/disc_paths.h"

#include <optional>

#include "core/files/paths.h"
#include "core/text/strings.h"

namespace trov::platform {
namespace {

bool has_drive(std::string_view path) {
    return path.size() >= 2 && is_alpha(path[0]) && path[1] == ':';
}

/// Where the container's marker starts and its id ends.
struct Container {
    std::size_t begin;
    std::size_t end;
};

// In "/var/Containers/Data/Application/AB/x.iso" begin is 4, the id starts at 33 and end is 35,
// the slash after it. An empty id, or one with no slash after it, counts as no container.
std::optional<Container> find_container(std::string_view path) {
    constexpr std::string_view kMarker = "/Containers/Data/Application/";
    const std::size_t begin = path.find(kMarker);
    if (begin == path.npos) {
        return std::nullopt;
    }
    const std::size_t id = begin + kMarker.size();
    const std::size_t end = path.find('/', id);
    if (end == path.npos || end == id) {
        return std::nullopt;
    }
    return Container{begin, end};
}

}  // namespace

bool is_url(std::string_view path) {
    return contains(path, "://");
}

bool is_absolute_disc_path(std::string_view path) {
    return is_url(path) || (!path.empty() && is_separator(path[0])) ||
           (has_drive(path) && path.size() >= 3 && is_separator(path[2]));
}

std::string normalized_disc_path(std::string_view path) {
    const bool folds_case = has_drive(path) || path.starts_with("\\\\");
    std::string normal = folds_case ? to_lower(path) : std::string(path);
    if (is_url(path)) {
        return normal;
    }
    normal = replace_all(normal, "\\", "/");
    // Stops at one character so that the root "/" survives; "C:\Discs\" becomes "c:/discs".
    while (normal.size() >= 2 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

bool same_disc_path(std::string_view a, std::string_view b) {
    return normalized_disc_path(a) == normalized_disc_path(b);
}

std::vector<std::string> disc_path_candidates(std::string_view path, std::string_view base) {
    if (path.empty()) {
        return {};
    }
    std::vector<std::string> candidates{std::string(path)};
    if (!is_absolute_disc_path(path) && !base.empty()) {
        while (path.size() >= 2 && path[0] == '.' && is_separator(path[1])) {
            path.remove_prefix(2);
        }
        candidates.push_back(with_separator(base).append(path));
    }
    return candidates;
}

std::string disc_file_name(std::string_view path) {
    constexpr std::string_view kEncodedSlash = "%2F";
    // For a path of separators alone the search gives npos, and adding 1 wraps to 0, so the name
    // is empty.
    std::string_view name = path_file_name(path.substr(0, path.find_last_not_of("/\\") + 1));
    // A document address may encode its inner slashes: "primary%3AGames%2Fa.iso" is listed as
    // "a.iso".
    if (const std::size_t slash = name.rfind(kEncodedSlash); is_url(path) && slash != name.npos) {
        name.remove_prefix(slash + kEncodedSlash.size());
    }
    return std::string(name);
}

std::string rebase_app_container_path(std::string_view stored, std::string_view current) {
    const auto from = find_container(stored);
    const auto to = find_container(current);
    if (!from || !to) {
        return std::string(stored);
    }
    return std::string(current.substr(0, to->end)).append(stored.substr(from->end));
}

bool same_app_container(std::string_view a, std::string_view b) {
    const auto in_a = find_container(a);
    const auto in_b = find_container(b);
    // Compares from the marker on, so a differing prefix before it does not matter.
    return in_a && in_b &&
           a.substr(in_a->begin, in_a->end - in_a->begin) ==
               b.substr(in_b->begin, in_b->end - in_b->begin);
}

}  // namespace trov::platform
