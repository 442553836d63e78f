/*
 * Tries one source of the user data folder after another until one gives a non-empty string.
 * Nothing is kept between calls, so a changed environment or a new "portable.ini" can change the
 * answer.
 */
#include "game/folders/user_data.h"

#include <SDL3/SDL_filesystem.h>

#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/process/environment.h"
#include "platform/launcher.h"

namespace trov::game {
namespace {

std::string portable_dir() {
    const char* reported = SDL_GetBasePath();
    const std::string base = reported ? reported : "";
    for (const std::string& folder : {app_bundle_folder(base), base}) {
        if (!folder.empty() && host_path_exists(folder + "portable.ini")) {
            return folder;
        }
    }
    return {};
}

std::string preference_dir() {
    // SDL hands this string over to the caller, so it is copied before SDL_free; a null result
    // becomes an empty folder.
    char* reported = SDL_GetPrefPath("Trovale", "Trovale");
    const std::string folder = reported ? reported : "";
    SDL_free(reported);
    return folder;
}

}  // namespace

std::string user_data_dir() {
    std::string folder = with_separator(env("TROV_DATA_DIR").value_or(""));
    if (folder.empty()) {
        folder = platform::launcher_data_dir();
    }
    if (folder.empty()) {
        folder = portable_dir();
    }
    return folder.empty() ? preference_dir() : folder;
}

std::string app_bundle_folder(const std::string& base) {
    constexpr std::string_view kResources = ".app/Contents/Resources/";
    if (base.size() <= kResources.size() || !base.ends_with(kResources)) {
        return {};
    }
    // For "/Apps/T.app/Contents/Resources/", 31 characters long, the search runs back from 31 - 24
    // = 7, the dot, to the slash at 5, which gives "/Apps/".
    const std::size_t slash = base.rfind('/', base.size() - kResources.size());
    return slash == base.npos ? "" : base.substr(0, slash + 1);
}

}  // namespace trov::game
