#define SDL_MAIN_USE_CALLBACKS
#include <SDL3/SDL_main.h>

#include <algorithm>
#include <cstdlib>

#include "app/app.h"
#include "app/launch/argument_check.h"
#include "app/launch/gles_probe.h"
#include "app/launch/usage.h"
#include "core/files/file_size_signal.h"
#include "core/log_file/log_file.h"

SDL_AppResult SDL_AppInit(void** state, int argc, char** argv) {
    trov::fail_writes_past_the_file_size_limit();
    if (trov::wants_launch_help(argc, argv)) {
        trov::print_launch_help();
        return SDL_APP_SUCCESS;
    }
    // A usage error, as command-line programs have it: nothing has started yet to shut down.
    constexpr int kUsageError = 2;
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    if (const auto error = trov::launch_usage_error(args)) {
        trov::print_usage_error(*error);
        std::exit(kUsageError);
    }
    if (const auto error = trov::race_preset_usage_error(args)) {
        trov::print_usage_error(*error);
        std::exit(kUsageError);
    }
    if (const trov::GlesProbe probe = trov::run_gles_probe(argc, argv); probe.handled) {
        return probe.opened ? SDL_APP_SUCCESS : SDL_APP_FAILURE;
    }
    // Stored first, so that a failed start is shut down too.
    auto* app = new trov::App;
    *state = app;
    return app->init(argc, argv) ? SDL_APP_CONTINUE : SDL_APP_FAILURE;
}

SDL_AppResult SDL_AppIterate(void* state) {
    return static_cast<trov::App*>(state)->iterate();
}

SDL_AppResult SDL_AppEvent(void* state, SDL_Event* event) {
    return static_cast<trov::App*>(state)->event(*event);
}

void SDL_AppQuit(void* state, SDL_AppResult) {
    if (const std::unique_ptr<trov::App> app{static_cast<trov::App*>(state)}) {
        app->shutdown();
    }
    trov::log_file::close();
}
