// The career's page sets that the race screen opens over itself: the prize pages after a race,
// the car settings, the records and the memory card.

#include <gtest/gtest.h>

#include <SDL3/SDL_render.h>

#include "app/ui/ui.h"
#include "menu/screens/zv_setting_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

/// Whether any pixel of the renderer's picture differs from black.
bool drew_anything(SDL_Renderer* renderer) {
    SDL_Surface* picture = SDL_RenderReadPixels(renderer, nullptr);
    bool drawn = false;
    for (int y = 0; picture && y < picture->h && !drawn; ++y) {
        for (int x = 0; x < picture->w && !drawn; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_ReadSurfacePixel(picture, x, y, &r, &g, &b, nullptr);
            drawn = r != 0 || g != 0 || b != 0;
        }
    }
    SDL_DestroySurface(picture);
    return drawn;
}

class SettingScreen : public AppTest {
protected:
    void SetUp() override { start({sample_disc_path()}); }
};

TEST_F(SettingScreen, APictureDrawnBeforeItsFirstUpdateShowsNothing) {
    // The race screen pushes it in the middle of a frame, whose drawing then comes before the
    // new screen's first update.
    std::vector<std::unique_ptr<Screen>> screens;
    screens.push_back(menu::screens::make_presentation_screen());
    screens.push_back(menu::screens::make_zv_setting_screen("G_e_sun_0001"));
    screens.push_back(menu::screens::make_records_screen("mt:M400"));
    for (const std::unique_ptr<Screen>& screen : screens) {
        SDL_SetRenderDrawColor(app->renderer, 0, 0, 0, 255);
        SDL_RenderClear(app->renderer);
        screen->render(*app, *app->ui);
        EXPECT_FALSE(drew_anything(app->renderer));
    }
}

}  // namespace
}  // namespace trov::test
