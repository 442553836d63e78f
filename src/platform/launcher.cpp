/*
 * Interprets the launcher's two variables; the forms without a value read the environment and pass
 * the text to those that take one.
 */
#include "platform/launcher.h"

#include "core/files/paths.h"
#include "core/process/environment.h"

namespace trov::platform {

bool launcher_installed(const char* value) {
    return value && std::string_view(value) == "1";
}

bool launcher_installed() {
    return launcher_installed(env("OSKADEL").value_or("").c_str());
}

std::string launcher_data_dir(const char* value) {
    return with_separator(value ? value : "");
}

std::string launcher_data_dir() {
    return launcher_data_dir(env("OSKADEL_DATA").value_or("").c_str());
}

std::string cache_dir(const std::string& data_dir, const char* launcher_value) {
    // The launcher's folder only decides the case; the result stays under `data_dir`, which must
    // already end in a separator.
    return launcher_data_dir(launcher_value).empty() ? data_dir : data_dir + "cache/";
}

std::string cache_dir(const std::string& data_dir) {
    return cache_dir(data_dir, launcher_data_dir().c_str());
}

}  // namespace trov::platform
