#include <SDL3/SDL_render.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/maths/numeric.h"
#include "core/process/environment.h"
#include "core/process/host.h"
#include "core/time/frame_clock.h"
#include "core/time/tick.h"
#include "disc/vfs.h"
#include "menu/files/element.h"
#include "menu/models/in_picture.h"
#include "menu/models/menu_model_renderer.h"
#include "menu/models/page_rect.h"
#include "menu/models/samples.h"
#include "menu/pages/menu_canvas.h"
#include "render/prize_view.h"

namespace trov::menu::models {
namespace {

constexpr double kTick = kTickSeconds;
constexpr double kLongestTick = 0.1;
constexpr float kTrophyShift = 160;
constexpr float kSmallPrize = 0.86f;

/// A scene whose focus lies no further than this has no depth of field.
constexpr float kLeastFocus = 1;

double seconds_since(std::uint64_t then, std::uint64_t now) {
    return now >= then ? static_cast<double>(now - then) / 1e9 : 0.0;
}

SDL_FRect shrunk_about_centre(const SDL_FRect& rect, float factor) {
    const float w = rect.w * factor;
    const float h = rect.h * factor;
    return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

/// Steps a new presentation on by TROV_ZVMODE_PRIZE_FRAME frames, for pictures of a later moment.
void skip_frames(render::PrizeView& prize) {
    const int frames = env_int("TROV_ZVMODE_PRIZE_FRAME", 0);
    for (int i = 0; i < frames; ++i) {
        prize.tick(kTick);
    }
}

/// Where a prize lies on the page: a trophy left of the page's middle, a small prize shrunk.
SDL_FRect prize_area(const Element& element, const SDL_FRect& placed, bool trophy, bool small) {
    SDL_FRect area = placed;
    if (element.w > 0 && element.h > 0) {
        area = whole_page(element, area);
        if (trophy) {
            area.x -= kTrophyShift * area.w / kCanvasWidth;
        } else if (small) {
            area = shrunk_about_centre(area, kSmallPrize);
        }
    }
    return area;
}

/// The scene's lens, when its depth of field is on.
struct PrizeLens {
    float focus = 0;  ///< 0: no depth of field.
    float radius = 0;
};

PrizeLens lens_of(const render::PrizeView& prize) {
    if (!(prize.dof_focus() > kLeastFocus)) {
        return {};
    }
    return {prize.dof_focus(), prize.dof_radius()};
}

/// How a prize's picture is averaged: over `count` jittered passes of a pixel's size in the
/// scene, the trophy's pattern of four or the six of other prizes, with the eye going round the
/// lens's rim from one pass to the next.
struct PrizeSamples {
    int count;
    bool trophy;
    float pixel;
    float aspect;
    PrizeLens lens;
    SDL_FRect whole;  ///< The whole target.
};

render::PrizeView::Pass sample_pass(const PrizeSamples& sampling, int k) {
    render::PrizeView::Pass pass;
    if (sampling.count > 1) {
        const Jitter& jitter = sampling.trophy ? kJ4[static_cast<std::size_t>(k) % kJ4.size()]
                                               : kJ6[static_cast<std::size_t>(k) % kJ6.size()];
        pass.jitter = {(jitter[0] - 0.5f) * sampling.pixel, (jitter[1] - 0.5f) * sampling.pixel};
        pass.no_supersample = true;
    }
    if (sampling.lens.focus > 0) {
        const float angle = 2 * kPi * static_cast<float>(k) / static_cast<float>(sampling.count);
        pass.lens = Vec2{std::cos(angle), std::sin(angle)} * sampling.lens.radius;
        pass.focus = sampling.lens.focus;
    }
    pass.aspect = sampling.aspect;
    pass.coverage_alpha = true;
    return pass;
}

/// The prize drawn into `main`, the first pass straight and each further one through `scratch`,
/// weighed into the average; without a scratch target only the first pass is drawn.
void draw_samples(SDL_Renderer* renderer, render::PrizeView& prize, SDL_Texture* main,
                  SDL_Texture* scratch, const PrizeSamples& sampling) {
    const scene::Float4 clear{0, 0, 0, 1};
    for (int k = 0; k < sampling.count; ++k) {
        const render::PrizeView::Pass pass = sample_pass(sampling, k);
        if (k == 0) {
            prize.draw(renderer, sampling.whole, &clear, &pass);
            continue;
        }
        if (!scratch) {
            break;
        }
        begin_target(renderer, scratch);
        prize.draw(renderer, sampling.whole, &clear, &pass);
        SDL_SetRenderTarget(renderer, main);
        accumulate(renderer, scratch, 1.0f / static_cast<float>(k + 1));
    }
}

}  // namespace

bool MenuModelRenderer::load_prize(const std::string& path, int show) {
    if (prize_ && prize_path_ == path) {
        return true;
    }
    prize_.reset();
    prize_path_ = path;
    const std::optional<Bytes> bytes = vfs_->read(path);
    if (!bytes) {
        return false;
    }
    auto prize = std::make_unique<render::PrizeView>(*gpu_);
    if (!prize->load(*bytes, path)) {
        return false;
    }
    prize_ = std::move(prize);
    prize_show_ = show;
    prize_clock_ = frame_clock::now_ns();
    return true;
}

void MenuModelRenderer::advance_prize(int show) {
    const std::uint64_t now = frame_clock::now_ns();
    if (show != prize_show_) {
        prize_->restart();
        prize_show_ = show;
        prize_clock_ = now;
    }
    if (show != prize_skip_show_) {
        prize_skip_show_ = show;
        skip_frames(*prize_);
    }
    double dt = seconds_since(prize_clock_, now);
    dt = dt < 0.001 ? kTick : std::min(dt, kLongestTick);
    prize_->tick(dt);
    prize_clock_ = now;
}

void MenuModelRenderer::draw_prize(SDL_Renderer* renderer, const Element& element,
                                   const SDL_FRect& rect, const std::string& path, int show,
                                   float fade, bool trophy, bool small) {
    prize_used_frame_ = frame_;
    if (!load_prize(path, show)) {
        return;
    }
    advance_prize(show);
    const PrizeLens lens = lens_of(*prize_);
    const bool dof = lens.focus > 0;
    if (dof && platform::is_mobile()) {
        // A phone draws a blurred prize straight to the screen rather than into the sharper
        // picture of the page.
        canvas_ = nullptr;
    }
    const SDL_FRect area = prize_area(element, placed(rect), trophy, small);
    const int samples = canvas_ && !dof ? 1 : trophy ? 4 : 6;
    const InPicture in_picture(canvas_, renderer);
    const int width = static_cast<int>(area.w + 0.5f);
    const int height = static_cast<int>(area.h + 0.5f);
    if (width < 8 || height < 8) {
        return;
    }
    SDL_Texture* main = targets_.take(renderer, width, height, frame_);
    if (!main) {
        return;
    }
    {
        const SavedTarget saved(renderer);
        begin_target(renderer, main);
        SDL_Texture* scratch =
            samples >= 2 ? scratch_targets_.take(renderer, width, height, frame_) : nullptr;
        const PrizeSamples sampling{
            .count = samples,
            .trophy = trophy,
            .pixel = (static_cast<float>(width) / kCanvasWidth) /
                     (canvas_ ? static_cast<float>(canvas_->width()) / kCanvasWidth : 1.0f),
            .aspect = picture_aspect(element.w, element.h, canvas_),
            .lens = lens,
            .whole = {0, 0, static_cast<float>(width), static_cast<float>(height)}};
        draw_samples(renderer, *prize_, main, scratch, sampling);
        SDL_FlushRenderer(renderer);
    }
    composite(renderer, main, area, std::clamp(fade, 0.0f, 1.0f));
}

}  // namespace trov::menu::models
