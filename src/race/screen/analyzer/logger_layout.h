#pragma once

#include <SDL3/SDL_rect.h>

namespace trov::race {
class Analyzer;
}

namespace trov::race_screen {

/// How the analyzer page lies over the logger replay's picture, in the page's 640 by 448 frame:
/// with its band of gauges, a grey strip and a black one cover the frame's bottom; without it, one
/// black fill does. A page without laps covers the whole canvas.
struct LoggerLayout {
    static constexpr float kHeight = 448;
    static constexpr float kGreyFromBottom = 212;  ///< Where the band's grey strip starts.
    static constexpr float kGreyHeight = 64;
    static constexpr float kBlackFromBottom = 148;   ///< Below the grey strip, to the bottom.
    static constexpr float kBlackWithoutBand = 269;  ///< From the frame's top.

    bool blank = false;  ///< Nothing but the page shows.
    bool band = false;
    /// The race shows above this height of the canvas; the page's fills cover what lies below.
    float open_bottom = 0;
};

/// The layout of `page` over `frame`, the centred 4:3 frame of the canvas.
LoggerLayout logger_layout(const race::Analyzer& page, const SDL_FRect& frame);

}  // namespace trov::race_screen
