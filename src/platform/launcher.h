#pragma once

#include <string>

/// What an outside launcher tells the program through OSKADEL and OSKADEL_DATA. The forms that
/// take a value are given the variable's text, or null when it is not set.
namespace trov::platform {

/// Whether a launcher, which installs updates itself, started the program.
bool launcher_installed(const char* value);
bool launcher_installed();

/// The launcher's data folder with a separator at its end; empty when there is none.
std::string launcher_data_dir(const char* value);
std::string launcher_data_dir();

/// Where files that can be made again belong. A launcher wants them in a folder of their own.
std::string cache_dir(const std::string& data_dir, const char* launcher_value);
std::string cache_dir(const std::string& data_dir);

}  // namespace trov::platform
