#pragma once

#include <SDL3/SDL_rect.h>

#include <string>

#include "core/ee/float.h"

struct SDL_Renderer;

namespace trov::text {
class GameFonts;
}

namespace trov::race {

/// The state machine of the disqualification notice, in the console's single precision.
struct ExamMessageState {
    int state = 0;  ///< 0 not started, 1 fading in, 2 full, 3 fading out, 4 over.
    int countdown = -1;
    ee::F alpha = ee::kZero;
    bool held = false;  ///< Holds at full strength, when asked to.
    bool done = false;

    void step(bool keep);
};

/// The Vexlin edition's disqualification notice over the disqualified player's view. It keeps no
/// state: its look at a frame is computed from the start each time.
class VexlinExamMessage {
public:
    struct Look {
        bool visible = false;
        bool held = false;
        float alpha = 0;
    };

    /// The notice `frame` frames after the disqualification; `keep` holds it at full strength.
    static Look at(int frame, bool keep);
    static int fade_in_steps();
    static int fade_out_steps();

    static void draw(SDL_Renderer* renderer, text::GameFonts& fonts, const Look& look,
                     const std::string& text, const SDL_FRect& rect, bool four_three);

    static int alpha128(float alpha);
    static int split(float alpha);
    static SDL_FRect text_frame(const SDL_FRect& rect, bool four_three);
};

}  // namespace trov::race
