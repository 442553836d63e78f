/*
 * Places the edge between the visible race and the page's fills, scaling the page's heights to the
 * canvas frame.
 */
#include "race/screen/analyzer/logger_layout.h"

#include "race/menus/analyzer/analyzer.h"

namespace trov::race_screen {

LoggerLayout logger_layout(const race::Analyzer& page, const SDL_FRect& frame) {
    LoggerLayout layout;
    layout.blank = page.track_a.lap_trace.empty() && page.track_b.lap_trace.empty();
    layout.band = page.has_band();
    // For a frame 896 high the scale is 2, so the grey strip starts 424 above the frame's bottom.
    const float s = frame.h / LoggerLayout::kHeight;
    const float bottom = frame.y + frame.h;
    if (layout.blank) {
        layout.open_bottom = frame.y;
    } else if (layout.band) {
        layout.open_bottom = bottom - LoggerLayout::kGreyFromBottom * s;
    } else {
        layout.open_bottom = frame.y + LoggerLayout::kBlackWithoutBand * s;
    }
    return layout;
}

}  // namespace trov::race_screen
