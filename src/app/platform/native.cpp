#include "app/platform/native.h"

// The desktop as SDL presents it: dialogs are SDL's, folders need no permission, and displays are
// plain rectangles.
namespace trov::platform {

bool show_file_sheet(SDL_Window*, bool, const std::string&, const std::string&, PathCallback) {
    return false;
}

bool cancel_window_sheet(SDL_Window*) {
    return false;
}

void refocus_after_dialog(SDL_Window*) {}

void run_without_dock_icon() {}

int keep_composited(SDL_Window*) {
    return 0;
}

bool show_document_picker(SDL_Window*, const SDL_DialogFileFilter*, int, PathCallback) {
    return false;
}

bool show_folder_picker(SDL_Window*, PathCallback) {
    return false;
}

bool restore_disc_access(IniDocument&, const std::string&) {
    return false;
}

bool restore_folder_access(IniDocument&, const char*, const char*, const std::string&) {
    return false;
}

bool music_access(const std::string&, const std::string&) {
    return true;
}

bool open_app_settings() {
    return false;
}

DisplayInsets query_display_insets() {
    return {};
}

}  // namespace trov::platform
