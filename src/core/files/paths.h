#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths as text; nothing here touches the file system. Both '/' and '\' separate.

namespace trov {

constexpr bool is_separator(char c) {
    return c == '/' || c == '\\';
}

/// The folder with a separator at its end; an empty one stays empty.
std::string with_separator(std::string_view folder);

/// For names of our own. A name from a disc, an archive or a peer goes through `safe_join`.
std::string join_path(std::string_view folder, std::string_view name);

/// Whether an untrusted relative path stays inside the folder it is joined to: it is not empty,
/// not absolute, names no drive, and holds no ".." component and no zero byte.
bool stays_inside(std::string_view name);

/// `folder` joined with an untrusted name, or nothing when that would leave the folder.
std::optional<std::string> safe_join(std::string_view folder, std::string_view name);

/// "a/b.c.d" has the parent "a", the file name "b.c.d", the stem "b.c" and the extension ".d".
std::string_view path_parent(std::string_view path);
std::string_view path_file_name(std::string_view path);
std::string_view path_stem(std::string_view path);
std::string_view path_extension(std::string_view path);

/// Puts `suffix` before the file name's extension: "a.b/out.png" and "-1" give "a.b/out-1.png".
std::string path_with_suffix(std::string_view path, std::string_view suffix);

}  // namespace trov
