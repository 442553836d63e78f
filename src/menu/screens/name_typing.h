#pragma once

union SDL_Event;
struct SDL_Window;

namespace trov {
class App;
class InputManager;
}  // namespace trov

namespace trov::menu::flow {
class GameFlow;
}

namespace trov::menu::screens {

/// Typing a name on the computer's keyboard while a page of the disc's menus shows its name
/// entry: SDL's text input is on for as long as the page is open, what is typed goes to the flow,
/// and the keys that type characters stop pressing the menu buttons they are bound to, so that
/// the page's own keys still work from the pad, the arrows and Enter. Owned by the screen that
/// hosts the flow; main thread only.
class NameTyping {
public:
    NameTyping() = default;
    NameTyping(const NameTyping&) = delete;
    NameTyping& operator=(const NameTyping&) = delete;
    ~NameTyping() { stop(); }

    /// Once a frame, before the flow's steps: starts or ends typing as the page opens or closes.
    void follow(App& app, const menu::flow::GameFlow* flow);
    /// Gives the flow the characters of a text event while typing.
    void on_event(const SDL_Event& event, menu::flow::GameFlow* flow) const;
    /// Ends typing, when the page closes or the screen goes.
    void stop();

private:
    SDL_Window* window_ = nullptr;  ///< While typing; the App's, which outlives its screens.
    InputManager* input_ = nullptr;
    bool typing_ = false;
};

/// Whether the flow shows a name-entry page that takes typing now.
bool name_page_open(const menu::flow::GameFlow& flow);

}  // namespace trov::menu::screens
