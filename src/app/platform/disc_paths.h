#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Paths of disc images as text. They may come from any system, or be a phone's document address.
namespace trov::platform {

bool is_url(std::string_view path);
bool is_absolute_disc_path(std::string_view path);

/// The form in which paths are compared: forward slashes, none at the end, and lower case for
/// drive and network paths.
std::string normalized_disc_path(std::string_view path);
bool same_disc_path(std::string_view a, std::string_view b);

/// Where to look for a remembered path: as it stands and, if relative, under `base`.
std::vector<std::string> disc_path_candidates(std::string_view path, std::string_view base);

/// The name under which a path is listed.
std::string disc_file_name(std::string_view path);

/// A phone moves an application's container when it updates it. This moves a stored path into the
/// container that `current` lies in.
std::string rebase_app_container_path(std::string_view stored, std::string_view current);
bool same_app_container(std::string_view a, std::string_view b);

}  // namespace trov::platform
