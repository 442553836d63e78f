#pragma once

#include <SDL3/SDL_rect.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes/bytes.h"
#include "race/hud/data/hud_data.h"
#include "race/hud/draw/hud_callouts.h"
#include "race/hud/draw/hud_gear.h"
#include "race/hud/draw/hud_inputs.h"
#include "race/hud/draw/hud_meters.h"
#include "race/hud/draw/hud_panels.h"
#include "race/hud/draw/hud_split.h"
#include "race/hud/draw/hud_standing.h"
#include "race/hud/draw/hud_times.h"
#include "race/hud/draw/pen/hud_pen.h"
#include "race/hud/draw/pen/hud_pictures.h"
#include "race/hud/draw/pen/hud_placement.h"

struct SDL_Renderer;

namespace trov {
class Vfs;
}

namespace trov::race {

/// The driving HUD, drawn with SDL's 2D renderer from the disc's pictures and fonts: the live HUD
/// of one player, its title line, the split-screen HUD, the analyzer's logger view, the replay mark
/// and the built-in pause panels. One `HudData` snapshot is drawn per call; a missing picture or
/// font is skipped or falls back, and no drawing throws. Each call places the view and runs the
/// elements in order, moving groups clear of the touch controls; the elements draw themselves.
///
/// The race screen owns one, loads it once per race, and calls it on the main thread. It owns its
/// textures, which must go before the renderer that made them.
class Hud {
public:
    using Image = HudPictures::Image;

    /// Screen rectangles that the race screen reads after drawing, for its 3D car icons.
    SDL_FRect event_icon_rect{};
    SDL_FRect pole_icon_rect{};
    /// The whole HUD area; the race screen sets it to the UI canvas every frame.
    SDL_FRect bounds{0, 0, 640, 360};

    Hud() = default;
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    /// The fonts and the image set "race/<region>/display.imgs", or of the first other region
    /// that has one.
    void load(const Vfs& vfs, SDL_Renderer* renderer, const std::string& region);
    /// Replaces the course map with a "ZVCM" block: its placement and a Tex1 picture.
    void set_course_map(SDL_Renderer* renderer, ByteSpan block);
    /// The needles as before their first frame: a new race's first frame does not smear them
    /// from where the last race left them.
    void forget_needles() { meters_.forget_needles(); }

    /// Null when absent or without a texture.
    const Image* image(std::string_view name) const { return pictures_.image(name); }
    bool has_map() const { return pictures_.has_map(); }
    text::GameFonts& fonts() { return pictures_.fonts(); }
    bool fonts_loaded() const { return pictures_.fonts_loaded(); }

    /// The live HUD of one player; without a view, into `bounds`.
    void draw(SDL_Renderer* renderer, const HudData& data, const SDL_FRect* view = nullptr);
    /// The screen rectangles that `draw` would cover with the place, which it draws whatever the
    /// items, with the course map's picture, less its transparent margins, and with the meters
    /// group whatever the items; nothing is drawn. In room the HUD keeps: valid until it next
    /// measures.
    const std::vector<SDL_FRect>& rank_rects(SDL_Renderer* renderer, const HudData& data,
                                             const SDL_FRect* view = nullptr);
    std::span<const SDL_FRect> map_rects(const HudData& data, const SDL_FRect* view = nullptr);
    const std::vector<SDL_FRect>& meter_rects(SDL_Renderer* renderer, const HudData& data,
                                              const SDL_FRect* view = nullptr);
    /// The title line alone.
    void draw_title(SDL_Renderer* renderer, const HudData& data, const SDL_FRect* view = nullptr);
    /// One player's half of a split screen: one above the other when `horizontal`.
    void draw_split(SDL_Renderer* renderer, const HudData& data, const SDL_FRect& half,
                    bool horizontal);
    /// What `draw_split` would cover in that half with the place and with the course map, as
    /// `rank_rects` and `map_rects` measure the live HUD's.
    const std::vector<SDL_FRect>& split_rank_rects(SDL_Renderer* renderer, const HudData& data,
                                                   const SDL_FRect& half, bool horizontal);
    std::span<const SDL_FRect> split_map_rects(const SDL_FRect& half, bool horizontal);
    /// The analyzer's view of one car, moved right by `x_offset` layout units.
    void draw_logger(SDL_Renderer* renderer, const HudData& data, float x_offset,
                     const SDL_FRect* view = nullptr);

    void draw_replay_mark(SDL_Renderer* renderer, float alpha, const SDL_FRect* view,
                          bool raw_layout);
    /// The panels that stand in for the disc's pause pages.
    void draw_pause(SDL_Renderer* renderer, int selected, const SDL_FRect* view, bool raw_layout);
    void draw_replay_pause(SDL_Renderer* renderer, int selected, const SDL_FRect* view,
                           bool raw_layout);

    /// The placement of the last draw call.
    const HudPlacement& placement() const { return pen_.place(); }
    HudInputs& inputs() { return inputs_; }
    const HudMeters& meters() const { return meters_; }

private:
    /// Draws a group unless what it would draw meets a rectangle of `data.covered`. Used only
    /// where it is defined.
    template <typename Draw>
    void draw_unless_covered(const HudData& data, const Draw& draw);
    /// Places the view, or `bounds` without one, for a draw call.
    SDL_FRect place_view(const SDL_FRect* view, bool raw_layout);
    void draw_times_clear(SDL_Renderer* renderer, const HudData& data, int value);
    void draw_rank_and_map(SDL_Renderer* renderer, const HudData& data, int value);

    HudPictures pictures_;
    HudPen pen_{pictures_};
    HudGear gear_{pen_};
    HudMeters meters_{pen_, gear_};
    HudTimes times_{pen_};
    HudStanding standing_{pen_};
    HudCallouts callouts_{pen_};
    HudInputs inputs_{pen_, gear_};
    HudSplit split_{pen_};
    HudPanels panels_{pen_};
    SDL_FRect map_rect_{};  ///< The last `map_rects`' rectangle.
};

}  // namespace trov::race
