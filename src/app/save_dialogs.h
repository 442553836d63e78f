#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "menu/flow/panels/file_dialogs.h"

struct SDL_Window;

namespace trov {

class App;
class InputManager;

/// The answer of the file window opened last. Each window is numbered when it opens; an answer
/// that comes for an older one, or after a cancel, is dropped. The platform may answer on any
/// thread; the rest is the main thread's.
class DialogAnswer {
public:
    /// A new window: forgets any answer and returns the window's number.
    std::uint64_t open(bool save_kind);
    /// Keeps the answer when `generation` is still the window opened last.
    void deliver(std::uint64_t generation, std::string answer);
    /// The answer once, then nothing until the next one.
    std::optional<std::string> take();
    /// No answer on its way counts any more.
    void cancel();
    bool save_kind() const;

private:
    mutable std::mutex mutex_;
    std::uint64_t generation_ = 0;
    std::optional<std::string> answer_;  ///< Empty text: cancelled.
    bool save_kind_ = false;
};

/// The menus' file windows over this window and these pads. Either may be null: then no window is
/// attached and no input is held while one is open.
menu::flow::FileDialogs make_save_dialogs(SDL_Window* window, InputManager* input);

/// Installs the file windows of the disc's menus and the screens that import and export files.
void install_save_dialogs(App& app);

/// Where the next save window starts: the folder of the file last chosen in one; empty at first.
const std::string& save_dialog_folder();

}  // namespace trov
