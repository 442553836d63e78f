#include "tests/race/screen/app/race_in_app.h"

#include <SDL3/SDL_video.h>

#include "core/process/environment.h"
#include "tests/support/allocations/allocation_count.h"
#include "tests/support/project_paths.h"

namespace trov::test {

void CountedDrawing::render(App& app, Ui& ui) {
    const std::size_t before = allocation_count();
    race().render(app, ui);
    drawn += allocation_count() - before;
}

RaceInApp::RaceInApp() {
    gpu = true;
    // The GPU needs a real display: the tests run under a virtual X server.
    unset_env("SDL_VIDEO_DRIVER");
    set_env("TROV_NO_ENV", "1");
    // A --shot run steps each frame by one tick; its picture is never due.
    set_env("TROV_SHOT_FRAME", "100000000");
    // The capture appends every line the races log; were it to grow in a counted frame, which
    // falls by how long the lines timed by the machine's load have run, that frame would count
    // the test's own allocation.
    log.reserve(kLogRoom);
}

RaceInApp::~RaceInApp() {
    stop();
    for (const char* name : {"TROV_RACE", "TROV_NO_ENV", "TROV_SHOT_FRAME"}) {
        unset_env(name);
    }
}

void RaceInApp::race(const std::string& preset, const std::string& course, bool count_drawing) {
    const std::string loaded = "Race: " + course + " with";
    const std::size_t from = log.text().size();
    const auto has_loaded = [&] { return log.text().find(loaded, from) != std::string::npos; };
    set_env("TROV_RACE", preset);
    start({sample_disc_path(), "--render-scale", "0.5", "--shot", data.path() + "/never.png"});
    ASSERT_TRUE(app->gpu) << "no 3D renderer here: " << log.warnings();
    SDL_SetWindowSize(app->window, 320, 180);
    if (count_drawing) {
        auto screen = std::make_unique<CountedDrawing>();
        counted = screen.get();
        app->push(std::move(screen));
    } else {
        app->push(std::make_unique<race_screen::RaceScreen>());
    }
    for (int i = 0; i < 600 && !has_loaded(); ++i) {
        frame();
    }
    ASSERT_TRUE(has_loaded()) << log.warnings();
    frame();
}

RaceInApp::QuietFrames RaceInApp::quiet_frames(const CountedDrawing& screen, int count) {
    std::size_t seen = log.text().size();
    QuietFrames quiet;
    for (int i = 0; i < count; ++i) {
        const std::size_t drawn_before = screen.drawn;
        const std::size_t before = allocation_count();
        frame();
        const std::size_t made = allocation_count() - before;
        const std::size_t now = log.text().size();
        if (now == seen) {
            ++quiet.count;
            quiet.whole += made;
            quiet.drawing += screen.drawn - drawn_before;
        }
        seen = now;
    }
    return quiet;
}

bool RaceInApp::logged(const std::string& text) const {
    return log.text().find(text) != std::string::npos;
}

}  // namespace trov::test
