/*
 * Draws a vertical colour blend as a stack of flat rectangles, from the top down.
 */
#include "screens/pickers/picker_gradient.h"

#include "app/ui/ui.h"

namespace trov {
namespace {

std::uint8_t mix(std::uint8_t top, std::uint8_t bottom, float share) {
    // The cast cuts off decimals, so 0.5 is added to round: 10 to 20 at share 0.25 gives 12.5,
    // stored as 13.
    return static_cast<std::uint8_t>(
        static_cast<float>(top) + (static_cast<float>(bottom) - static_cast<float>(top)) * share +
        0.5f);
}

}  // namespace

void fill_gradient(Ui& ui, float x, float y, float w, float h, Color top, Color bottom, int bands) {
    const auto count = static_cast<float>(bands);
    for (int i = 1; i <= bands; ++i) {
        const float band_top = y + h * static_cast<float>(i - 1) / count;
        const float band_bottom = y + h * static_cast<float>(i) / count;
        // Four bands take shares 0.125, 0.375, 0.625 and 0.875.
        const float share = (static_cast<float>(i) - 0.5f) / count;
        const Color colour{mix(top.r, bottom.r, share), mix(top.g, bottom.g, share),
                           mix(top.b, bottom.b, share), mix(top.a, bottom.a, share)};
        // The extra half unit overlaps the next band so no seam shows.
        ui.fill(x, band_top, w, band_bottom - band_top + 0.5f, colour);
    }
}

}  // namespace trov
