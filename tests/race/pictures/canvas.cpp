/*
 * Gives tests a software-rendered picture to draw on, save and measure. Drawing goes through the
 * renderer, while keep and count_near each read the pixels back anew, so they see what was drawn
 * up to their call.
 */
#include "tests/race/pictures/canvas.h"

#include <cstdlib>

#include "core/files/host_files.h"
#include "video/png.h"

namespace trov::race::test {

Canvas::Canvas() {
    clear();
}

void Canvas::clear() const {
    SDL_SetRenderDrawColor(renderer(), 58, 66, 76, 255);
    SDL_RenderClear(renderer());
}

void Canvas::keep(const std::string& name) const {
    const char* folder = std::getenv("TROV_PICTURES");
    if (!folder) {
        return;
    }
    const std::vector<std::uint32_t> all = pixels();
    write_host_file(std::string(folder) + "/" + name + ".png",
                    video::encode_png(kWidth, kHeight, all));
}

int Canvas::count_near(const SDL_FRect& area, std::uint32_t rgb, int tolerance) const {
    const std::vector<std::uint32_t> all = pixels();
    int found = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
            // The rectangle may reach past the picture; skipping those points keeps the index into
            // the pixels in range.
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
                continue;
            }
            const std::uint32_t p = all[y * kWidth + x];
            // Pixels hold red in the lowest byte, while rgb is 0xRRGGBB with red on top. Nothing
            // may stand above the red in rgb, or no pixel would match.
            const int r = p & 0xFF;
            const int g = (p >> 8) & 0xFF;
            const int b = (p >> 16) & 0xFF;
            if (std::abs(r - int(rgb >> 16)) <= tolerance &&
                std::abs(g - int((rgb >> 8) & 0xFF)) <= tolerance &&
                std::abs(b - int(rgb & 0xFF)) <= tolerance) {
                ++found;
            }
        }
    }
    return found;
}

}  // namespace trov::race::test
