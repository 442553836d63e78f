#pragma once

#include <mutex>
#include <string>

struct SDL_Window;

namespace trov {

/// A disc image that a file dialog, a dropped file or a screen chose, waiting for the next frame
/// to open it. Owned by `App`. `set` may be called from any thread (a dialog answers on its own);
/// the rest runs on the main thread.
class PendingDisc {
public:
    /// Start-up hands over the window that dialogs belong to.
    void attach(SDL_Window* window, bool windowless);

    /// Offers the disc-image file dialog; the chosen file waits here.
    void show_open_dialog();
    /// Has the next frame open that image and start again from the hub.
    void set(std::string path);
    /// The waiting path, which no longer waits; empty when there is none.
    std::string take();

private:
    SDL_Window* window_ = nullptr;
    bool windowless_ = false;
    std::mutex mutex_;
    std::string path_;
};

}  // namespace trov
