/*
 * Runs the program through SDL's main callbacks, which share one heap-allocated Program by way of
 * the state pointer. Init deals with help, launch errors and the GLES probe before it makes a
 * Program, so quit may be handed a null state. After that, frames and events go to the same App
 * until one of them ends the run.
 */
#define SDL_MAIN_USE_CALLBACKS
#include <SDL3/SDL_main.h>
#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <cstdlib>

#include "app/app.h"
#include "app/frame/frame_loop.h"
#include "app/launch/argument_check.h"
#include "app/launch/gles_probe.h"
#include "app/launch/usage.h"
#include "core/files/file_size_signal.h"
#include "core/log_file/log_file.h"
#include "core/process/resident_memory.h"

namespace {

/// What SDL's callbacks share: the application, and the loop that runs its frames.
struct Program {
    trov::App app;
    trov::FrameLoop frame_loop;
};

Program& program_of(void* state) {
    return *static_cast<Program*>(state);
}

}  // namespace

SDL_AppResult SDL_AppInit(void** state, int argc, char** argv) {
    trov::keep_heap_returned();
    trov::fail_writes_past_the_file_size_limit();
    if (trov::wants_launch_help(argc, argv)) {
        trov::print_launch_help();
        return SDL_APP_SUCCESS;
    }
    // A usage error, as command-line programs have it: nothing has started yet to shut down.
    constexpr int kUsageError = 2;
    // Skips the program's name, yet keeps the range valid when argc is 0. With argc 3 the list
    // holds argv[1] and argv[2].
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    if (const auto error = trov::launch_usage_error(args)) {
        trov::print_usage_error(*error);
        // Leaves at once with status 2, which no SDL_AppResult stands for; SDL_AppQuit does not
        // run.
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
    auto* program = new Program;
    *state = program;
    if (!program->app.init(argc, argv)) {
        return SDL_APP_FAILURE;
    }
    program->frame_loop.start(SDL_GetTicksNS());
    return SDL_APP_CONTINUE;
}

SDL_AppResult SDL_AppIterate(void* state) {
    Program& program = program_of(state);
    return program.frame_loop.frame(program.app);
}

SDL_AppResult SDL_AppEvent(void* state, SDL_Event* event) {
    return program_of(state).app.event(*event);
}

void SDL_AppQuit(void* state, SDL_AppResult) {
    // Takes ownership back, so the Program is destroyed at the end of this block, before the log
    // closes.
    if (const std::unique_ptr<Program> program{static_cast<Program*>(state)}) {
        program->app.shutdown();
    }
    trov::log_file::close();
}
