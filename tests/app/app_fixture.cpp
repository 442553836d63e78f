/*
 * Drives a whole App from a test, one frame at a time and without a display. start() builds the
 * argument list, initialises the App and runs one frame; each later frame first drains SDL's queue
 * into App::event and then lets the FrameLoop advance. Probes enter the stack through the same
 * registry factories as other screens, so a test can hook their updates and read the stack back by
 * name.
 */
#include "tests/app/app_fixture.h"

#include <SDL3/SDL_timer.h>

#include "core/log_file/log_file.h"
#include "core/process/environment.h"
#include "tests/support/menu_presses.h"

namespace trov::test {

ProbeScreen::~ProbeScreen() {
    if (on_destroy) {
        on_destroy();
    }
}

void ProbeScreen::update(App& app, double dt) {
    if (on_update) {
        on_update(app, dt);
    }
}

AppTest::AppTest() {
    set_env("SDL_VIDEO_DRIVER", "dummy");
    set_env("TROV_DATA_DIR", data.path());
}

AppTest::~AppTest() {
    // The App has to end first, while the registry and the temporary data folder still exist.
    stop();
    screen_registry().clear();
    // The environment belongs to the whole process, so a switch set through --env would otherwise
    // reach the next test.
    for (const char* name : {"TROV_LANG", "TROV_POINTER_SCRIPT", "TROV_PHONE"}) {
        unset_env(name);
    }
}

void AppTest::register_probe(const char* id, bool home, bool needs_disc) {
    screen_registry().push_back({
        .id = id,
        .title = id,
        .factory = [id] { return std::make_unique<ProbeScreen>(id); },
        .needs_disc = needs_disc,
        .on_home_menu = home,
        .factory_at =
            [id](const std::string& place) {
                return std::make_unique<ProbeScreen>(id + ("@" + place));
            },
    });
}

void AppTest::start(std::vector<std::string> args) {
    stop();
    if (gpu) {
        args.insert(args.begin(), {"trov", "--headless", "--msaa", "1", "--pace", "off"});
    } else {
        args.insert(args.begin(), {"trov", "--headless", "--no-gpu", "--pace", "off"});
    }
    // These pointers lead into the strings of args, so they are taken after the insert, which may
    // move the strings, and args must outlive init().
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    app = std::make_unique<App>();
    ASSERT_TRUE(app->init(static_cast<int>(argv.size()), argv.data()));
    frame_loop = std::make_unique<FrameLoop>();
    frame_loop->start(SDL_GetTicksNS());
    frame();
}

void AppTest::stop() {
    if (app) {
        app->shutdown();
        frame_loop.reset();
        app.reset();
        log_file::close();
    }
}

SDL_AppResult AppTest::frame() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        app->event(event);
    }
    return frame_loop->frame(*app);
}

void AppTest::press(PadButton button) {
    app->menu_input = pressing(pad_bit(button));
    // A push or pop that this update queues is carried out by the frame below.
    app->top_screen()->update(*app, 0);
    frame();
}

std::vector<std::string> AppTest::stack() const {
    std::vector<std::string> names;
    for (const auto& screen : app->screens) {
        const auto* probe = dynamic_cast<const ProbeScreen*>(screen.get());
        names.push_back(probe ? probe->name : "own");
    }
    return names;
}

ProbeScreen& AppTest::top() const {
    return dynamic_cast<ProbeScreen&>(*app->top_screen());
}

IniDocument AppTest::saved_config() const {
    return IniDocument::parse(data.read_text("config.ini"));
}

}  // namespace trov::test
