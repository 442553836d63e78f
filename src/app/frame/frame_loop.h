#pragma once

#include <SDL3/SDL_init.h>

#include <cstdint>

#include "app/loop/frame_timing.h"
#include "app/loop/script/key_script.h"
#include "app/loop/script/pointer_script.h"
#include "app/loop/script/shot_run.h"
#include "app/ui/prompts/prompt_table.h"
#include "race/clock/frame_pacer.h"

namespace trov {

class App;
class Screen;

/// One frame of the whole program: the time step, the screen changes, input, the top screen's
/// update, drawing with the overlays, the pictures of a scripted run, presenting and what follows
/// it. It owns the frame's clocks and the scripted pointer and keys, and carries out the
/// application's `FrameRequests`; the application is handed to every call, and knows nothing of
/// the loop. Owned by the program's main, beside the `App`; main thread only.
class FrameLoop {
public:
    /// The first frame's time counts from `now_ns`; the scripted pointer and keys and the picture
    /// run are read from the environment.
    void start(std::uint64_t now_ns);
    SDL_AppResult frame(App& app);

private:
    double next_time_step(App& app, double raw_seconds);
    /// Grabs the mouse while a player steers with it, and hides an idle cursor.
    void follow_mouse(App& app, std::uint64_t now_ns);
    void update_input(App& app, double dt);
    void run_pointer_script(App& app);
    /// The keys go into SDL's queue, so they arrive with the next frame's events.
    void run_key_script(App& app);
    void update_screen(App& app, double dt);
    void draw_frame(App& app);
    /// Sits in the window's corner, outside the letterboxed canvas but at its usual scale.
    void draw_fps(App& app, bool bottom_right) const;
    void take_pictures(App& app);
    void present(App& app) const;
    bool gpu_lost(const App& app) const;

    std::uint64_t last_frame_ns_ = 0;
    race::FramePacer pacer_;
    FpsCounter fps_counter_;
    FrameMarks marks_;
    PointerScript pointer_script_;
    KeyScript key_script_;
    ShotRun shot_run_;
    /// The button prompts, written over the last frame's.
    PromptTable prompts_;
    bool shot_failed_ = false;
};

/// The screen that gets the frame: the top one, or one that asks for nothing on an empty stack.
Screen& current_screen(const App& app);

}  // namespace trov
