/*
 * Counts frames without input on a resting title page and, past a limit, gives the flow core race
 * or movie requests one at a time. `frame` starts a run; each later end of a request arrives
 * through `step_finished`, which asks for the next or reopens the title. `start_attract_demo`
 * clears `running_` when it gets no race, so that flag tells whether the run goes on.
 */
#include "menu/flow/attract/attract_demo.h"

#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/hooks/vexlin_hooks.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/modes/flow_core.h"

namespace trov::menu::flow {
namespace {

constexpr int kVexlinIdleFrames = 1200;
constexpr int kDemonstrationsBeforeMovie = 5;
constexpr const char* kVexlinTitle = page::kPushStart;

}  // namespace

bool AttractDemo::frame(std::uint16_t pad, bool on_title_page) {
    const MenuController& controller = *core_.controller();
    if (core_.control() == "zv_mode" && controller.levels().size() == 1 &&
        controller.page_name() == page::kTitle && !controller.busy()) {
        return count_title_frame(pad);
    }
    if (core_.control() == "vexlin" && on_title_page && controller.levels().size() == 1) {
        return count_vexlin_frame(pad);
    }
    // Another page, a deeper level or, in zv_mode, a busy controller restarts the count, so only
    // an unbroken rest adds up.
    idle_frames_ = 0;
    return false;
}

bool AttractDemo::count_title_frame(std::uint16_t pad) {
    const ZvModeHooks& hooks = zv_mode_hooks();
    const int limit = hooks.attract_idle_frames ? hooks.attract_idle_frames() : 0;
    idle_frames_ = pad ? 0 : idle_frames_ + 1;
    // The count must exceed the limit: with a limit of 600, the 601st frame without input starts
    // the run. A limit of 0, also used when the hook is missing, turns it off.
    if (limit < 1 || idle_frames_ <= limit || !hooks.attract_demo) {
        return false;
    }
    idle_frames_ = 0;
    running_ = true;
    finished_demos_ = 0;
    movie_ = false;
    start_attract_demo();
    return true;
}

bool AttractDemo::count_vexlin_frame(std::uint16_t pad) {
    if (pad) {
        idle_frames_ = 0;
        return false;
    }
    // Tests the count from before this frame, so 0 to 1199 pass by and the 1201st quiet frame
    // starts the steps.
    const int idle = idle_frames_++;
    if (idle < kVexlinIdleFrames || !vexlin_hooks().demo_steps) {
        return false;
    }
    idle_frames_ = 0;
    steps_ = vexlin_hooks().demo_steps();
    step_ = 0;
    // Set before the first step, because `run_attract_step` may clear it again; the value returned
    // is what that leaves.
    running_ = !steps_.empty();
    if (running_) {
        run_attract_step();
    }
    return running_;
}

void AttractDemo::start_attract_demo() {
    std::optional<GameRequest> request;
    if (zv_mode_hooks().attract_demo) {
        request = zv_mode_hooks().attract_demo();
    }
    if (!request) {
        running_ = false;
        return;
    }
    if (core_.vexlin()) {
        request->page = kVexlinTitle;
        core_.request_race(std::move(*request), {"vexlin", kVexlinTitle, -1});
        return;
    }
    // The demonstration ends on the title page's first item.
    core_.focus_title_item(TitleItem::arcade);
    core_.request_race(std::move(*request), {"zv_mode", page::kTitle, core_.title_focus()});
}

void AttractDemo::run_attract_step() {
    if (step_ >= steps_.size()) {
        running_ = false;
        return;
    }
    if (steps_[step_].empty()) {
        start_attract_demo();
        return;
    }
    FlowTarget title = core_.title_target();
    title.focus = -1;
    core_.request_race(movie_request(steps_[step_]), std::move(title));
}

void AttractDemo::step_finished(const std::optional<GameResult>& result) {
    if (core_.vexlin()) {
        vexlin_step_finished(result);
    } else {
        title_step_finished(result);
    }
}

void AttractDemo::vexlin_step_finished(const std::optional<GameResult>& result) {
    ++step_;
    // With three steps, `step_` is 3 after the last and the title opens. A missing or unfinished
    // result ends the run early in the same way.
    if (result && result->finished && step_ < steps_.size()) {
        run_attract_step();
        if (running_) {
            return;
        }
    }
    running_ = false;
    core_.open_control("vexlin", kVexlinTitle, -1);
}

void AttractDemo::title_step_finished(const std::optional<GameResult>& result) {
    if (movie_ || !result || !result->finished) {
        movie_ = false;
        running_ = false;
        back_to_title();
        return;
    }
    // Compares the old count with 4: the first four finishes see 0 to 3 and start another race,
    // the fifth sees 4 and brings the movie.
    if (finished_demos_++ >= kDemonstrationsBeforeMovie - 1) {
        movie_ = true;
        core_.request_race(movie_request("stream/opening.pss"),
                           {"zv_mode", page::kTitle, core_.title_focus()});
        return;
    }
    start_attract_demo();
    if (!running_) {
        back_to_title();
    }
}

void AttractDemo::back_to_title() {
    core_.open_control("zv_mode", page::kTitle, core_.title_focus());
}

}  // namespace trov::menu::flow
