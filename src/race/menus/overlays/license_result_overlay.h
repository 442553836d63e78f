#pragma once

#include <SDL3/SDL_rect.h>

#include <string>

struct SDL_Renderer;

namespace trov::text {
class GameFonts;
}

namespace trov::race {

/// The result sequence of a licence test, and of a failed time trial: frame by frame since the run
/// ended, at 60 a second. Medals are 0 gold, 1 silver, 2 bronze; negative is a failed run.
class LicenseResultOverlay {
public:
    /// From when the player may cut it short; -1 never.
    static int skippable_from(int medal, bool time_trial);
    static int end_frame(int medal, bool time_trial);
    /// How far the prize model has come in, 0 to 1.
    static float model_weight(int frame, int medal);

    void draw_dim(SDL_Renderer* renderer, int frame, const SDL_FRect& rect) const;
    void draw_medal(SDL_Renderer* renderer, text::GameFonts& fonts, int frame, int medal,
                    double seconds, const SDL_FRect& rect) const;
    /// `text` in the game's encoding; a negative time shows none.
    void draw_fail(SDL_Renderer* renderer, text::GameFonts& fonts, int frame,
                   const std::string& text, double seconds, const SDL_FRect& rect) const;
};

}  // namespace trov::race
