// The players' views of one frame: player one's over the canvas with its mirror, the split
// screen's two, and the picture behind a menu.

#include <algorithm>
#include <cmath>

#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "core/time/frame_clock.h"
#include "race/camera/camera_rig.h"
#include "race/screen/menus/menu_frame.h"
#include "race/screen/world/view/view.h"

namespace trov::race_screen {
namespace {}  // namespace

// Turns one frame's `ViewFacts` into a `ViewRequest` for each picture and hands it to `draw`, then
// to `draw_mirror` where a mirror shows. `view_request` fills the common fields, and the callers
// then adjust the rectangle, the fixed render size or the menu switches. The request's
// `logger_ghost` points into `facts`, so the facts must outlive the request. For player two
// `followed` stays 0, since the facts name only the car that player one's camera follows.
ViewRequest view_request(const ViewFacts& facts, const SDL_FRect& rect, int player, bool split) {
    ViewRequest request;
    request.rect = rect;
    request.player = player;
    request.split = split;
    request.watched = facts.watched;
    if (player == 0) {
        request.followed = facts.followed;
    }
    request.frame = facts.frame;
    request.frame_dt = facts.frame_dt;
    request.clock_ns = frame_clock::now_ns();
    request.ghost = facts.ghost;
    request.run_ghost = facts.run_ghost;
    request.logger_ghost = facts.logger_ghost ? &*facts.logger_ghost : nullptr;
    return request;
}

// A playing replay hides both mirrors, while `player_mirror` holds back player one's alone; after
// that the camera decides.
bool View::mirror_shown(const race::CameraRig& camera, int player, const ViewFacts& facts) {
    if (facts.replay_playing || (player == 0 && !facts.player_mirror)) {
        return false;
    }
    return wants_mirror(camera);
}

void View::draw_main(render::GpuContext& context, Ui& ui, World& world,
                     const race::CameraRig& camera, const Run& run, const ViewFacts& facts) {
    // The empty frame has ratio 0, so `main_request` returns before it fits an aspect or fills the
    // canvas for one.
    const ViewRequest request = main_request(ui, facts, {});
    const render::DrawOptions options =
        draw(context, ui.renderer, request, world, camera, run, facts.fraction);
    draw_main_mirror(context, ui, request, options, world, camera, run, facts);
}

// Although const, this paints the canvas: where it fills with black it covers what is there, so it
// has to run before the view is drawn.
ViewRequest View::main_request(Ui& ui, const ViewFacts& facts, const PictureFrame& frame) const {
    SDL_FRect rect{0, 0, ui.width, ui.height};
    if (settings.original_res) {
        rect = menu_frame(ui.width, ui.height);
        ui.fill(0, 0, ui.width, ui.height, colors::kBlack);
    }
    // The console's picture keeps its scale in the part of the frame that it takes.
    const SDL_FRect console = rect;
    ViewRequest request = view_request(facts, rect, 0, false);
    // Both comparisons are strict, so the trimmed height stays above zero; a page edge outside the
    // rectangle leaves the picture whole.
    if (facts.covered_from > rect.y && facts.covered_from < rect.y + rect.h) {
        rect.h = facts.covered_from - rect.y;
        request.rect = rect;
        if (settings.original_res) {
            request.fixed_width = 640;
            // With a `console` 1080 high at y 0 and `covered_from` 540, this gives 540 * 448 /
            // 1080 = 224 rows. The floor of 1 matters because 0 would mean the view's own size.
            request.fixed_height =
                std::max(1, static_cast<int>(std::lround(rect.h * 448 / console.h)));
        }
    }
    if (frame.ratio <= 0) {
        return request;
    }
    const SDL_FRect whole = rect;
    // The larger side shrinks and the picture is centred. In 1920 by 1080, a ratio of 4/3 gives a
    // width of 1440 at x 240, and a ratio of 2 gives a height of 960 at y 60.
    if (rect.w > frame.ratio * rect.h) {
        rect.w = frame.ratio * rect.h;
        rect.x = whole.x + (whole.w - rect.w) / 2;
    } else {
        rect.h = rect.w / frame.ratio;
        rect.y = whole.y + (whole.h - rect.h) / 2;
    }
    request.rect = rect;
    ui.fill(0, 0, ui.width, ui.height, colors::kBlack);
    // A size counts only when both sides are positive, and it then replaces any size set for the
    // covered picture.
    if (frame.width > 0 && frame.height > 0) {
        request.fixed_width = frame.width;
        request.fixed_height = frame.height;
    } else if (settings.original_res) {
        // Scaled from the untrimmed `console`: in one of 1440 by 1080, a square picture 1080 wide
        // renders at 480 by 448.
        request.fixed_width = std::max(1, static_cast<int>(std::lround(rect.w * 640 / console.w)));
        request.fixed_height = std::max(1, static_cast<int>(std::lround(rect.h * 448 / console.h)));
    }
    return request;
}

void View::draw_main_mirror(render::GpuContext& context, Ui& ui, const ViewRequest& request,
                            const render::DrawOptions& options, World& world,
                            const race::CameraRig& camera, const Run& run, const ViewFacts& facts) {
    if (mirror_shown(camera, 0, facts)) {
        draw_mirror(context, ui.renderer, request, options, world, camera, run, facts.fraction);
    }
}

void View::draw_split(render::GpuContext& context, Ui& ui, World& world,
                      const race::CameraRig& first, const race::CameraRig& second, const Run& run,
                      const ViewFacts& facts, bool horizontal) {
    const SplitLayout layout = split_layout(ui.width, ui.height, horizontal);
    ui.fill(0, 0, ui.width, ui.height, colors::kBlack);
    const race::CameraRig* rigs[2] = {&first, &second};
    for (int player = 0; player < 2; ++player) {
        const race::CameraRig& camera = *rigs[player];
        // Both players share the same facts; the rectangle and the player number tell their
        // requests apart.
        const ViewRequest request = view_request(facts, layout.views[player], player, true);
        const render::DrawOptions options =
            draw(context, ui.renderer, request, world, camera, run, facts.fraction);
        // Side by side, the halves are too narrow for a mirror.
        if (horizontal && mirror_shown(camera, player, facts)) {
            draw_mirror(context, ui.renderer, request, options, world, camera, run, facts.fraction);
        }
    }
}

void View::draw_menu_picture(render::GpuContext& context, SDL_Renderer* renderer,
                             const SDL_FRect& rect, bool window, World& world,
                             const race::CameraRig& camera, const Run& run,
                             const ViewFacts& facts) {
    ViewRequest request = view_request(facts, rect, 0, false);
    request.menu_picture = true;
    request.depth_of_field = !window;
    // The returned options are dropped because no mirror is drawn over a menu's picture.
    draw(context, renderer, request, world, camera, run, facts.fraction);
}

}  // namespace trov::race_screen
