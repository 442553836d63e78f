/*
 * Runs one frame of the game from start to finish. A frame measures its time step, applies a
 * waiting disc and screen changes, updates input and then the top screen, draws, takes pictures,
 * presents, and finally adjusts scale and pacing. Screens are added and removed at set points
 * between these steps, so the one being updated or drawn stays in place. The update dialog can
 * stand in for the top screen as receiver of input.
 */
#include <SDL3/SDL.h>

#include "app/app.h"
#include "app/loop/button_prompts.h"
#include "app/loop/window_pixels.h"
#include "app/presence/presence.h"
#include "app/ui/ui.h"
#include "app/updates/updates.h"
#include "audio/audio_engine.h"
#include "audio/library/music_library.h"
#include "core/app_identity.h"
#include "core/frame_clock.h"
#include "core/host_files.h"
#include "core/log.h"
#include "core/strings.h"
#include "core/tick.h"
#include "input/input_manager.h"
#include "render/gpu/gpu_context.h"

namespace trov {
namespace {

// In seconds. After a 3 s stall the game moves on by 0.1 s instead of jumping ahead.
constexpr double kLongestStep = 0.1;
// About a 60th of a second, in nanoseconds.
constexpr std::uint64_t kFixedFrameNs = 16666667;

/// Gives the default answers for a frame with an empty stack.
class NoScreen : public Screen {
public:
    void update(App&, double) override {}
    void render(App&, Ui&) override {}
    bool wants_menu_input() const override { return false; }
    TouchLayout touch_layout() const override { return TouchLayout::none; }
};

Screen& current_screen(const App& app) {
    // One shared instance is enough, as it holds no state. Callers can then use the result without
    // a null check, even after the last screen has closed.
    static NoScreen none;
    return app.top_screen() ? *app.top_screen() : none;
}

PadState menu_pad_for(const Screen& screen, const InputManager& input) {
    if (!screen.wants_menu_input()) {
        // An empty pad state means no button is down, so menu input stays quiet on screens that do
        // not want it.
        return {};
    }
    return screen.menu_input_any_device() ? input.any_pad : input.menu_pad();
}

}  // namespace

SDL_AppResult App::iterate() {
    const std::uint64_t start = SDL_GetTicksNS();
    // Measured from the start of the previous frame to the start of this one, so it includes
    // presenting and waiting.
    const double frame_ms = milliseconds_between(std::exchange(last_frame_ns_, start), start);
    const double dt = next_time_step(frame_ms / 1000);
    idle_cursor(start);

    // A disc change replaces the screens, so it comes before anything asks for the current screen.
    open_pending_disc();
    updates().poll(*this);
    music_library->poll();
    apply_screen_changes();
    const bool at_rest = current_screen(*this).update_prompts();
    discord_status().frame(*this, at_rest);
    updates().frame(*this, at_rest);
    update_input(dt);
    update_screen(dt);

    draw_frame();
    // Counted before the pictures are taken, so the first drawn frame has a number one higher than
    // the starting count.
    ++frame_count;
    take_pictures();
    // Ends the pass if take_pictures has not already done so. It has to happen before presenting.
    end_gamma_frame();

    const std::uint64_t present_start = SDL_GetTicksNS();
    present();
    const std::uint64_t presented = SDL_GetTicksNS();
    if (gpu_lost() || shot_failed_) {
        return SDL_APP_FAILURE;
    }
    // Present time is passed separately, so that time spent waiting there can be told apart from
    // the rest of the frame.
    step_dynamic_scale(frame_ms, milliseconds_between(present_start, presented));
    marks_.log_hitch(frame_count, presented);
    if (windowless && !quit) {
        pacing_.wait_for_frame();
    }
    marks_.previous_end = SDL_GetTicksNS();
    if (!quit) {
        return SDL_APP_CONTINUE;
    }
    return run_failed_ ? SDL_APP_FAILURE : SDL_APP_SUCCESS;
}

double App::next_time_step(double raw_seconds) {
    fps_counter_.count(raw_seconds);
    frame_clock::step(kFixedFrameNs);
    // With a fixed clock the audio moves by the same step as the frame clock, which keeps sound
    // and picture together however long the frame really took.
    if (audio && frame_clock::fixed()) {
        audio->advance_fixed_clock(kFixedFrameNs);
    }
    int interval = 0;
    const bool vsync = SDL_GetRenderVSync(renderer, &interval) && interval != 0;
    // The pacer is used only when vsync is on; otherwise the measured time is taken as it is.
    const double seconds = vsync ? pacer_.step(raw_seconds).first : raw_seconds;
    // A run that takes pictures moves exactly one tick per frame, so its frames do not depend on
    // the speed of the machine.
    return shot_path.empty() ? std::min(seconds, kLongestStep) : kTickSeconds;
}

void App::update_input(double dt) {
    const Screen& screen = current_screen(*this);
    // The update dialog takes the menus' pad and shows no touch controls.
    const bool dialog = updates().dialog_active();
    // Scripted events come first, so they already count in this frame's update. They may ask for
    // screen changes, but the reference above relies on those waiting for apply_screen_changes.
    pointer_script();
    touch.controls.set_menu_top_row(screen.touch_top_row());
    touch.controls.set_switches(screen.touch_switches());
    touch.update(dt, dialog ? TouchLayout::none : screen.touch_layout(), screen.touch_fades(),
                 *input);
    input->update(dt);
    // Comes last because it reads the pads that input->update has just refreshed.
    menu_input.update(dialog ? input->menu_pad() : menu_pad_for(screen, *input), dt);
}

void App::pointer_script() {
    pointer_script_.run_frame(frame_count, [this](const SDL_Event& event) {
        if (event.type == SDL_EVENT_WINDOW_FOCUS_LOST ||
            event.type == SDL_EVENT_WINDOW_FOCUS_GAINED) {
            // Focus events go through SDL's queue and so through App::event. The others are
            // delivered directly and skip the touch controls and the coordinate conversion.
            inject_event(event);
        } else if (updates().dialog_open) {
            updates().dialog_event(*this, event);
        } else {
            current_screen(*this).on_event(*this, event);
        }
    });
}

void App::update_screen(double dt) {
    marks_.update_start = SDL_GetTicksNS();
    // While the update dialog has the input, the screen below stands still.
    if (updates().dialog_active()) {
        updates().dialog_update(*this);
    } else {
        current_screen(*this).update(*this, dt);
    }
    marks_.update_end = SDL_GetTicksNS();
    // Changes asked for during the update are applied once it has returned, so a screen is not
    // destroyed while its own code runs.
    apply_screen_changes();
    // An empty stack ends the run, but this frame is still drawn, with NoScreen in place.
    quit |= screens.empty();
}

void App::draw_frame() {
    Screen& screen = current_screen(*this);
    safe_area_.poll();
    layout_ui(screen.adaptive_ui(), screen.follows_aspect());
    Ui::set_prompts(button_prompts(*input, touch.controls.visible(), touch_ui));
    // Starts before the clear so that everything drawn in this frame is covered by the gamma pass.
    begin_gamma_frame();
    ui->clear();

    marks_.render_start = SDL_GetTicksNS();
    // Later drawing lies on top: the dialog over the screen, then touch controls, the frame rate,
    // the phone mask and the pointer script.
    screen.render(*this, *ui);
    updates().dialog_render(*ui);
    marks_.render_end = SDL_GetTicksNS();

    touch.safe_window = safe_area_window();
    touch.render(*ui);
    draw_fps(screen.adaptive_ui());
    if (phone_window) {
        draw_phone_mask(renderer);
    }
    pointer_script_.draw(*ui);
}

void App::take_pictures() {
    // Ending the pass early puts the gamma correction into the picture. Otherwise the picture is
    // read before it is applied.
    if (shot_run_.with_gamma) {
        end_gamma_frame();
    }
    if (!shot_path.empty()) {
        if (const auto path = shot_run_.picture_path(shot_path, frame_count)) {
            // A failed picture here makes iterate end the run with a failure, whereas a screenshot
            // asked for by key only logs a warning.
            shot_failed_ = !save_screenshot(*path);
        }
        quit |= shot_run_.is_last(frame_count);
    }
    if (std::exchange(screenshot_requested_, false)) {
        const std::string folder = save_folder() + "screenshots";
        host_make_dir(folder);
        save_screenshot(folder + "/trov-" + std::to_string(SDL_GetTicks()) + ".png");
    }
}

bool App::save_screenshot(const std::string& path) {
    std::optional<WithoutCanvas> whole_window;
    if (phone_window) {
        // Stays alive until the function returns, so it covers the read-back.
        whole_window.emplace(renderer);
    }
    const Bytes png = read_back_png(renderer);
    if (png.empty() || !write_host_file(path, png)) {
        log_message(LogLevel::warning, "Screenshot not saved: %s: %s", path.c_str(),
                    SDL_GetError());
        return false;
    }
    log_message(LogLevel::info, "Screenshot saved: %s", path.c_str());
    return true;
}

void App::present() {
    if (windowless) {
        wait_for_gpu(renderer);
    } else {
        SDL_RenderPresent(renderer);
    }
    if (gpu) {
        gpu->frame_presented();
    }
}

/// SDL has no call that reports a lost device; only its error text tells.
bool App::gpu_lost() {
    // SDL keeps its error text until another error replaces it, so this also notices a loss
    // reported by an earlier call in the frame.
    if (!gpu || !contains(SDL_GetError(), "DEVICE_LOST")) {
        return false;
    }
    log_message(LogLevel::error, "GPU device lost: %s", SDL_GetError());
    if (!windowless) {
        SDL_ShowSimpleMessageBox(
            SDL_MESSAGEBOX_ERROR, app_identity().name.c_str(),
            "The graphics driver stopped responding (GPU device lost), so the game has to close.",
            window);
    }
    return true;
}

}  // namespace trov
