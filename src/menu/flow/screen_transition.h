#pragma once

#include <SDL3/SDL_render.h>

#include <array>
#include <cstdint>

namespace trov::menu::flow {

enum class TransitionType : std::uint8_t { dim, veil, bars, streaks };

/// The wipe with which the menus hand over to a race or to other menus. Each frame is drawn over
/// the one before, so translucent fills add up. A plain value.
struct ScreenTransition {
    bool active = false;
    bool cover = false;  ///< Plain black in place of the type's look.
    TransitionType type = TransitionType::dim;
    int frames = 0;
    int indicator_delay = 180;  ///< Frames until a blinking square shows that loading goes on.
    int indicator_frames = 0;
    int start_delay = 0;
    int bars = 0;                      ///< Columns covered so far.
    std::array<float, 256> streaks{};  ///< Their lengths, which start below zero.
    std::uint32_t seed = 0;

    void start(TransitionType look);
    void draw_frame(SDL_Renderer* renderer, const SDL_FRect& target);

    /// How many frames a look needs before the screen may change.
    static int settle_frames(TransitionType look);

    /// The colour of a cover that darkens after a delay, `frame` frames in.
    static SDL_FColor delay_fadeout_cover(int frame);
};

/// The menu's last picture and its running transition, which the race shows while it loads.
struct LoadingPicture {
    SDL_Texture* picture = nullptr;  ///< The menu screen owns it.
    ScreenTransition transition;

    /// The 60 Hz frames in a span of time: at least 1, at most 600.
    static int frames_for(std::uint64_t nanoseconds);
};

/// Main thread only.
LoadingPicture& race_loading_picture();

}  // namespace trov::menu::flow
