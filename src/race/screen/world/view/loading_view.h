#pragma once

#include <cstdint>
#include <utility>

#include "menu/flow/screen_transition.h"

namespace trov {
class Ui;
}

namespace trov::race_screen {

/// What a race launched from the menus shows while it loads: the menu's last picture under its
/// running transition, or a black picture under a transition of its own when the menus left none.
/// Owns the texture it makes. Main thread only.
class LoadingView {
public:
    LoadingView() = default;
    LoadingView(const LoadingView&) = delete;
    LoadingView& operator=(const LoadingView&) = delete;
    ~LoadingView();

    /// The menu's picture, taken when the screen is made.
    void take_picture(menu::flow::LoadingPicture picture) { picture_ = std::move(picture); }

    /// One frame: as many transition frames as the time since the last call asks for.
    void draw(Ui& ui);
    /// A frame has been drawn.
    bool drawn() const { return drawn_; }

private:
    bool make_own_picture(SDL_Renderer* renderer);
    int frames_now();

    menu::flow::LoadingPicture picture_;
    SDL_Texture* texture_ = nullptr;
    std::uint64_t clock_ = 0;
    bool drawn_ = false;
};

}  // namespace trov::race_screen
