/*
 * Plays a movie from the sample disc into a menu element and checks when it starts, draws and
 * stops. Pictures take a while to be ready after start(), so the test keeps calling update() and
 * then draw() until one appears. The path doubles as the sign of a running movie: it is empty
 * after stop() or after a start that failed.
 */
#include "menu/screens/picture/menu_movie.h"

#include <SDL3/SDL_render.h>
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "core/sdl/software_canvas.h"
#include "menu/files/element.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/eventually.h"
#include "tests/support/log_capture.h"

namespace trov::menu::screens {
namespace {

constexpr const char* kTitleMovie = "stream/title_full.pss";
constexpr SDL_FRect kScreen{8, 8, 48, 36};

std::shared_ptr<const Vfs> sample_disc() {
    // The deleter does nothing because the sample disc is borrowed from the test support, and the
    // last pointer to go must not delete it.
    return {&test::sample_vfs(), [](const Vfs*) {}};
}

/// Moves the movie on a fixed clock until it has a picture to draw, however long its decoder takes.
bool draw_first_picture(MenuMovie& movie, std::atomic<std::uint64_t>& now, SDL_Renderer* renderer,
                        const Element& element) {
    return test::eventually([&] {
        // The movie's clock moves by the same amount on each try, whatever real time has passed;
        // the sleep below just gives the decoder time to work.
        now += 20'000'000;
        movie.update(renderer);
        if (movie.draw(renderer, element, kScreen, 1)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return false;
    });
}

TEST(MenuMovie, TheMenusMovieDrawsIntoItsElementUntilItIsStopped) {
    sdl::SoftwareCanvas screen(64, 64);
    ASSERT_TRUE(screen.renderer());
    const std::uint32_t black = screen.pixels()[32 * 64 + 32];
    const test::LogCapture log;
    MenuMovie movie;
    std::atomic<std::uint64_t> now{0};
    movie.set_clock([&now] { return now.load(); });
    Element element;
    element.class_name = "mpeg";

    movie.start(sample_disc(), kTitleMovie);
    EXPECT_EQ(movie.path(), kTitleMovie);
    ASSERT_TRUE(draw_first_picture(movie, now, screen.renderer(), element));
    // Presenting makes the renderer carry out its queued drawing, without which the pixels read
    // below could still be the old ones.
    SDL_RenderPresent(screen.renderer());
    EXPECT_NE(screen.pixels()[32 * 64 + 32], black);
    // The box runs from 8 to 56 across and 8 to 44 down, so (32, 32) lies inside it and (2, 2)
    // outside.
    EXPECT_EQ(screen.pixels()[2 * 64 + 2], black) << "only the element's box is drawn";

    movie.stop();
    EXPECT_EQ(movie.path(), "");
    EXPECT_FALSE(movie.draw(screen.renderer(), element, kScreen, 1));
    EXPECT_THAT(log.warnings(), testing::Not(testing::HasSubstr("zv3menu: movie")));
}

TEST(MenuMovie, AMovieThatIsMissingOrSkippedDoesNotPlay) {
    MenuMovie movie;
    movie.start(sample_disc(), "stream/nowhere.pss");
    EXPECT_EQ(movie.path(), "");
    movie.start(nullptr, kTitleMovie);
    EXPECT_EQ(movie.path(), "");

    setenv("TROV_SKIP_MOVIES", "1", 1);
    movie.start(sample_disc(), kTitleMovie);
    // The variable belongs to the whole process, so it is cleared right after start() to keep it
    // from silencing movies in later tests.
    unsetenv("TROV_SKIP_MOVIES");
    EXPECT_EQ(movie.path(), "");
}

}  // namespace
}  // namespace trov::menu::screens
