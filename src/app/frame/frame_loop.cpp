/*
 * Runs one turn of the program, from reading the clock to presenting the image. `frame` measures
 * the time since its last call, turns it into a step, applies waiting screen changes, then feeds
 * input to the top screen, updates it and draws it. Changes are applied before input and again
 * after the update, so `current_screen` is asked anew after each. Pictures are taken between
 * drawing and presenting, and a lost device or a failed picture ends the run with a failure.
 */
#include "app/frame/frame_loop.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/loop/button_prompts.h"
#include "app/loop/window_pixels.h"
#include "app/presence/presence.h"
#include "app/ui/ui.h"
#include "app/updates/updates.h"
#include "audio/audio_engine.h"
#include "audio/library/music_library.h"
#include "core/files/host_files.h"
#include "core/log/log.h"
#include "core/log_file/log_file.h"
#include "core/maths/numeric.h"
#include "core/process/app_identity.h"
#include "core/process/environment.h"
#include "core/process/host.h"
#include "core/text/strings.h"
#include "core/time/frame_clock.h"
#include "core/time/tick.h"
#include "input/input_manager.h"
#include "render/gpu/device/gpu_context.h"

namespace trov {
namespace {

// Caps a stall: without vsync, a frame that took 0.25 s moves the game on by 0.1 s.
constexpr double kLongestStep = 0.1;
// A sixtieth of a second, rounded to a whole nanosecond.
constexpr std::uint64_t kFixedFrameNs = 16666667;
constexpr float kCanvasHeight = 360;

/// Gives the default answers for a frame with an empty stack.
class NoScreen : public Screen {
public:
    void update(App&, double) override {}
    void render(App&, Ui&) override {}
    bool wants_menu_input() const override { return false; }
    TouchLayout touch_layout() const override { return TouchLayout::none; }
};

// A screen that wants no menu input gets an empty pad, so `menu_input` is still updated but sees
// no press.
PadState menu_pad_for(const Screen& screen, const InputManager& input) {
    if (!screen.wants_menu_input()) {
        return {};
    }
    return screen.menu_input_any_device() ? input.any_pad : input.menu_pad();
}

UiRect scaled(UiRect rect, float factor) {
    return {rect.x * factor, rect.y * factor, rect.w * factor, rect.h * factor};
}

/// An F12 picture is named by the milliseconds of the game's clock: SDL's own, except on the fixed
/// clock, where a keyed run then names its pictures alike every time.
std::string screenshot_name() {
    return "trov-" + std::to_string(frame_clock::now_ns() / 1'000'000) + ".png";
}

}  // namespace

// Returns a reference that needs no null check. Fetch it again after `apply_screen_changes`, which
// may put another screen on top.
Screen& current_screen(const App& app) {
    static NoScreen none;
    return app.top_screen() ? *app.top_screen() : none;
}

void FrameLoop::start(std::uint64_t now_ns) {
    pointer_script_ = PointerScript(env("TROV_POINTER_SCRIPT").value_or(""));
    key_script_ = KeyScript(env("TROV_KEY_SCRIPT").value_or(""));
    shot_run_ = ShotRun::from_environment();
    // Left at zero, the first frame would be timed from SDL's own start.
    last_frame_ns_ = now_ns;
}

SDL_AppResult FrameLoop::frame(App& app) {
    const std::uint64_t start = SDL_GetTicksNS();
    // Measured from start to start, so time spent presenting and waiting counts too.
    const double frame_ms = milliseconds_between(std::exchange(last_frame_ns_, start), start);
    const double dt = next_time_step(app, frame_ms / 1000);
    follow_mouse(app, start);

    app.open_pending_disc();
    updates().poll(app);
    app.music_library->poll();
    // Comes before the first `current_screen`, so the questions, input and update below go to the
    // new top screen.
    app.apply_screen_changes();
    const bool at_rest = current_screen(app).update_prompts();
    discord_status().frame(app, at_rest);
    updates().frame(app, at_rest);
    update_input(app, dt);
    update_screen(app, dt);

    draw_frame(app);
    app.save_due_config();
    // The scripts have already run with the old count, so the pictures of this same frame are
    // numbered one higher.
    ++app.frame_count;
    take_pictures(app);
    // With `with_gamma` set, this is the second call of the frame, after the one in
    // `take_pictures`.
    app.display.end_gamma_frame();

    const std::uint64_t present_start = SDL_GetTicksNS();
    present(app);
    const std::uint64_t presented = SDL_GetTicksNS();
    if (gpu_lost(app) || shot_failed_) {
        return SDL_APP_FAILURE;
    }
    app.resolution.step(frame_ms, milliseconds_between(present_start, presented));
    marks_.log_hitch(app.frame_count, presented);
    log_file::flush_due(SDL_GetTicks());
    // Nothing is presented without a window, so the pace is kept here instead; a run that is
    // quitting skips the wait.
    if (app.windowless && !app.quitting()) {
        app.frame_rate.wait_for_frame();
    }
    marks_.previous_end = SDL_GetTicksNS();
    if (!app.quitting()) {
        return SDL_APP_CONTINUE;
    }
    return app.frame_requests.run_failed ? SDL_APP_FAILURE : SDL_APP_SUCCESS;
}

// The counter gets the raw time. The game gets a capped one, smoothed first under vsync, or a
// fixed tick while a picture run is on.
double FrameLoop::next_time_step(App& app, double raw_seconds) {
    fps_counter_.count(raw_seconds);
    frame_clock::step(kFixedFrameNs);
    if (app.audio && frame_clock::fixed()) {
        app.audio->advance_fixed_clock(kFixedFrameNs);
    }
    int interval = 0;
    // A failed query counts as no vsync; adaptive vsync, which SDL reports as -1, counts as vsync.
    const bool vsync = SDL_GetRenderVSync(app.renderer, &interval) && interval != 0;
    const double seconds = vsync ? pacer_.step(raw_seconds).first : raw_seconds;
    // In a picture run each frame advances by one tick however slow the machine is, so the
    // pictures don't depend on its speed.
    return app.shot_path.empty() ? std::min(seconds, kLongestStep) : kTickSeconds;
}

void FrameLoop::follow_mouse(App& app, std::uint64_t now_ns) {
    // The race screen asks for mouse steering again every frame it wants it.
    const bool steering =
        std::exchange(app.mouse_steering, false) && app.input->steering.any_mouse_steering();
    // The steering request is cleared above even where the cursor is left alone, so an old one
    // does not linger.
    if (!platform::is_mobile() && !app.windowless) {
        app.cursor.idle(now_ns, steering, app.window);
    }
}

// The order matters: scripted events first, then the touch overlay, which is handed the input
// manager, then the manager's own update, and last the menus. Updated earlier, the menus would
// read the pads of the frame before.
void FrameLoop::update_input(App& app, double dt) {
    const Screen& screen = current_screen(app);
    // The update dialog takes the menus' pad and shows no touch controls.
    const bool dialog = updates().dialog_active();
    run_pointer_script(app);
    run_key_script(app);
    TouchOverlay& touch = app.touch;
    touch.controls.set_menu_top_row(screen.touch_top_row());
    touch.controls.set_switches(screen.touch_switches());
    touch.update(dt, dialog ? TouchLayout::none : screen.touch_layout(), screen.touch_fades(),
                 *app.input);
    app.input->update(dt);
    app.menu_input.update(dialog ? app.input->menu_pad() : menu_pad_for(screen, *app.input), dt);
}

void FrameLoop::run_pointer_script(App& app) {
    pointer_script_.run_frame(app.frame_count, [&app](const SDL_Event& event) {
        if (event.type == SDL_EVENT_WINDOW_FOCUS_LOST ||
            event.type == SDL_EVENT_WINDOW_FOCUS_GAINED) {
            app.filter.inject(event, app.window);
        } else if (updates().dialog_open) {
            updates().dialog_event(app, event);
        } else {
            current_screen(app).on_event(app, event);
        }
    });
}

void FrameLoop::run_key_script(App& app) {
    // Without a window there is no text input to ask about, and the script is told that nobody is
    // typing.
    const bool typing = app.window && SDL_TextInputActive(app.window);
    key_script_.run_frame(
        app.frame_count,
        [&app](const SDL_Event& event) {
            // Let through as the run's own, since a windowless run keeps the player's keys out.
            app.filter.inject(event, app.window);
        },
        typing);
}

void FrameLoop::update_screen(App& app, double dt) {
    marks_.update_start = SDL_GetTicksNS();
    // While the update dialog has the input, the screen below stands still.
    if (updates().dialog_active()) {
        updates().dialog_update(app);
    } else {
        current_screen(app).update(app, dt);
    }
    marks_.update_end = SDL_GetTicksNS();
    // Applied before drawing, so a screen opened by this update is already the one drawn.
    app.apply_screen_changes();
    if (app.screens.empty()) {
        app.request_quit();
    }
}

// Cut-outs are polled before the layout that uses them, and layout and prompts are settled before
// the screen draws. Later layers cover earlier ones: screen, update dialog, touch controls, frame
// rate, phone mask, scripted pointer.
void FrameLoop::draw_frame(App& app) {
    Screen& screen = current_screen(app);
    app.canvas.poll_safe_area();
    app.lay_out_canvas(screen.adaptive_ui(), screen.follows_aspect());
    button_prompts(*app.input, app.touch.controls.visible(), app.touch_ui, prompts_);
    Ui::set_prompts(prompts_);
    app.display.begin_gamma_frame();
    app.ui->clear();

    marks_.render_start = SDL_GetTicksNS();
    screen.render(app, *app.ui);
    updates().dialog_render(*app.ui);
    marks_.render_end = SDL_GetTicksNS();

    app.touch.safe_window = app.canvas.safe_area_window();
    app.touch.render(*app.ui);
    draw_fps(app, screen.adaptive_ui());
    if (app.phone_window) {
        draw_phone_mask(app.renderer);
    }
    pointer_script_.draw(*app.ui);
}

// Works in units of 1/360 of the output's height. For a 2560 by 1440 output in a window 1280
// points wide, `scale` is 4 and `to_units` is 0.5, so a safe edge at 40 points lands at 20 units,
// which is pixel 80.
void FrameLoop::draw_fps(App& app, bool bottom_right) const {
    if (!app.display.show_fps() || fps_counter_.fps() <= 0) {
        return;
    }
    SDL_Renderer* renderer = app.renderer;
    const WithoutCanvas whole_window(renderer);
    const PixelSize output = output_size(renderer);
    const float scale = static_cast<float>(output.h) / kCanvasHeight;
    const int points = window_size(app.window).w;
    // A window without a width would divide by zero, so the factor is then 1.
    const float to_units = points >= 1 ? output.w / scale / points : 1;
    const UiRect safe = scaled(app.canvas.safe_area_window(), to_units);

    const std::string text = strprintf("%d FPS", saturate_round(fps_counter_.fps()));
    // Four units of padding on either side of the text, which starts at `x + 4`.
    const float width = std::ceil(Ui::text_width(text)) + 8;
    const float x = bottom_right ? std::round(safe.right()) - 2 - width : std::round(safe.x) + 2;
    const float y = bottom_right ? std::round(safe.bottom()) - 2 - 12 : std::round(safe.y) + 2;
    SDL_SetRenderScale(renderer, scale, scale);
    app.ui->fill_round(x, y, width, 12, 3, colors::kBlack.with_alpha(150));
    app.ui->text(x + 4, y + 2, text);
    // Undoes the scale set above, so later drawing does not inherit it.
    SDL_SetRenderScale(renderer, 1, 1);
}

// Must run before `present`, since SDL leaves the back buffer's contents undefined afterwards.
void FrameLoop::take_pictures(App& app) {
    // Ending the gamma frame first puts its result into the pictures below, the F12 one included.
    if (shot_run_.with_gamma) {
        app.display.end_gamma_frame();
    }
    if (!app.shot_path.empty()) {
        if (const auto path = shot_run_.picture_path(app.shot_path, app.frame_count)) {
            shot_failed_ = !app.save_screenshot(*path);
        }
        // Asked even when this frame had no picture to take; the frame is still presented before
        // the run ends.
        if (shot_run_.is_last(app.frame_count)) {
            app.request_quit();
        }
    }
    if (std::exchange(app.frame_requests.screenshot, false)) {
        // Nothing is put between the two parts, so `save_folder()` has to end in a separator.
        const std::string folder = app.folders.save_folder() + "screenshots";
        host_make_dir(folder);
        // The result is dropped: a failed F12 picture does not end the game, unlike one of a
        // picture run.
        app.save_screenshot(folder + "/" + screenshot_name());
    }
}

// A windowless run waits for the GPU in place of presenting, and `frame_presented` follows either
// way.
void FrameLoop::present(App& app) const {
    if (app.windowless) {
        wait_for_gpu(app.renderer);
    } else {
        SDL_RenderPresent(app.renderer);
    }
    if (app.gpu) {
        app.gpu->frame_presented();
    }
}

/// SDL has no call that reports a lost device; only its error text tells.
bool FrameLoop::gpu_lost(const App& app) const {
    if (!app.gpu || !contains(SDL_GetError(), "DEVICE_LOST")) {
        return false;
    }
    log_message(LogLevel::error, "GPU device lost: %s", SDL_GetError());
    // The box blocks until somebody closes it, which would hang a run without a window.
    if (!app.windowless) {
        SDL_ShowSimpleMessageBox(
            SDL_MESSAGEBOX_ERROR, app_identity().name.c_str(),
            "The graphics driver stopped responding (GPU device lost), so the game has to close.",
            app.window);
    }
    return true;
}

}  // namespace trov
