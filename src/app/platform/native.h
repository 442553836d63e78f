#pragma once

#include <functional>
#include <string>

struct SDL_DialogFileFilter;
struct SDL_Window;

namespace trov {
struct IniDocument;
}

/// What only some systems have: sheets and a dock, document pickers, guarded folders, display
/// cut-outs. A port supplies its own native.cpp. Callers fall back to SDL wherever these answer
/// false. Main thread only.
namespace trov::platform {

/// Receives the chosen path, or an empty one when the player cancelled.
using PathCallback = std::function<void(std::string)>;

/// An open or save panel attached to the window. `done` is called only after a true result.
bool show_file_sheet(SDL_Window* window, bool save, const std::string& folder,
                     const std::string& suggested_name, PathCallback done);
bool cancel_window_sheet(SDL_Window* window);
void refocus_after_dialog(SDL_Window* window);

/// Must be called before SDL starts.
void run_without_dock_icon();
/// Keeps fullscreen from bypassing the compositor; returns the number of layers marked for that.
int keep_composited(SDL_Window* window);

bool show_document_picker(SDL_Window* window, const SDL_DialogFileFilter* filters, int count,
                          PathCallback done);
bool show_folder_picker(SDL_Window* window, PathCallback done);

/// Renew the permission to reach places the player chose. True when they changed the document.
bool restore_disc_access(IniDocument& config, const std::string& data_dir);
bool restore_folder_access(IniDocument& config, const char* section, const char* key,
                           const std::string& data_dir);
/// Whether the music folder may be read.
bool music_access(const std::string& folder, const std::string& data_dir);
bool open_app_settings();

/// In pixels.
struct DisplayInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int corner_radius = 0;
    bool present = false;  ///< the system reported them
};

DisplayInsets query_display_insets();

}  // namespace trov::platform
