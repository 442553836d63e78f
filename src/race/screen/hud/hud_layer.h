#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/maths/ui_rect.h"
#include "race/hud/draw/hud.h"
#include "race/screen/hud/hud_clocks.h"
#include "race/screen/hud/result_panel.h"
#include "race/screen/replays/followed_car_hud.h"
#include "race/screen/runs/hud_feed.h"
#include "race/screen/runs/pod_race.h"

struct SDL_FRect;
struct SDL_Renderer;

namespace trov {
class App;
class TouchControls;
class Ui;
class Vfs;
}  // namespace trov

namespace trov::render {
class GpuContext;
}

namespace trov::race_screen {

struct Cameras;
class CarUpkeep;
class FlyingStart;
class LapEvents;
class Launch;
class Run;
class SoloRuns;
class View;
class World;
struct RaceOptions;
struct RaceSetup;
class RunMode;

/// What the HUD layer reads of the race in one frame. The view lends its car icons and the frame
/// the console's picture was drawn in; the GPU, the renderer and the touch controls are the
/// application's, null when it has none.
struct HudFrame {
    const Launch& launch;
    const RaceSetup& setup;
    const RunMode& mode;
    const Run& run;
    const LapEvents& lap_events;
    const SoloRuns& solo;
    const FlyingStart& flying;
    PodRun pods;
    const PodRace& pod_race;
    const CarUpkeep& upkeep;
    const Cameras& cameras;
    const World& world;
    View& view;
    render::GpuContext* gpu = nullptr;
    SDL_Renderer* renderer = nullptr;
    const TouchControls* touch = nullptr;
    bool split_horizontal = false;  ///< The two players' halves stand one above the other.
    double frame_dt = 0;            ///< The frame's time, for the performance line.
    /// Where the camera editor draws over the first player's HUD, which leaves those places.
    std::vector<UiRect> covered;
};

/// The parts of the race that the HUD layer reads each frame.
struct HudRace {
    const Launch& launch;
    RaceSetup& setup;
    const RunMode& mode;
    Run& run;
    const LapEvents& lap_events;
    const SoloRuns& solo;
    const FlyingStart& flying;
    const PodRace& pod_race;
    const CarUpkeep& upkeep;
    const Cameras& cameras;
    const World& world;
    View& view;
    const RaceOptions& options;
    const double& frame_dt;  ///< The frame's time, for the performance line.
};

/// What is drawn over the race's picture: each player's HUD with its event messages and the car
/// icons they name, over a replay or a demonstration its mark, the followed car's meters and the
/// course's title, the developer preset's performance line, and the result panel once the run is
/// over. Owns the HUD, loaded once for the screen, its title and replay-mark clocks, the
/// opponents' top speeds that a replay's HUD shows and the result panel. Owned by the race
/// screen; main thread only.
class HudLayer {
public:
    /// The HUD of the race that `race` names, which outlives it.
    explicit HudLayer(const HudRace& race) : race_(race) {}

    /// What the HUD reads of the race in this frame; `app` null before the first update.
    HudFrame frame(const App* app) const;
    /// Draws a car's icon in a rectangle of the result panel, in that slot of the icons, with the
    /// frame's HUD; empty without `app`.
    std::function<void(std::int32_t car, const SDL_FRect& rect, std::size_t slot)> panel_icons(
        const App* app);
    /// The HUD's pictures and the disc's display tables, once for the screen.
    void load_once(const Vfs& vfs, SDL_Renderer* renderer, const std::string& language);
    /// A race on a course begins: its map, from its file's section, for the split screen's HUD,
    /// and the dials' needles afresh.
    void begin_course(SDL_Renderer* renderer, ByteSpan block) {
        hud_.set_course_map(renderer, block);
        hud_.forget_needles();
    }
    text::GameFonts& fonts() { return hud_.fonts(); }
    /// A field is built: what a replay's HUD shows of the opponents it follows (their names and
    /// top speeds), worked out now rather than at the cut that first follows each.
    void prepare_field(const data::CarDatabase& database, const race::RaceField& field);
    /// The frame that the HUD lays itself out in when no view is given.
    void set_bounds(const SDL_FRect& bounds) { hud_.bounds = bounds; }

    /// The HUD of the frame: the players' own, a watched run's, or none.
    void draw(Ui& ui, HudFrame& frame, bool split, bool horizontal);
    /// The frame's time and what the main view drew, with the developer preset's `perf`.
    void draw_stats_line(Ui& ui, const HudFrame& frame) const;
    /// The data logger's gauges over `view`: car 0's always, with the HUD's own values unless
    /// `display` fills them in, and then up to `cars` - 1 more, each only when `display` does.
    void draw_logger(Ui& ui, HudFrame& frame, const SDL_FRect& view, int cars,
                     const std::function<bool(int car, race::HudData& data)>& display);
    /// The pause page drawn by the HUD itself, when the disc has none of its own.
    void draw_pause(SDL_Renderer* renderer, int cursor, bool replay);
    /// A car's small picture: -1 the player's, -2 player two's, k opponent k.
    void draw_car_icon(HudFrame& frame, int car, const SDL_FRect& rect, std::size_t slot,
                       bool transparent);

    /// The course's title and the replay mark, which fade in and out with the run's ticks.
    HudClocks clocks;
    /// The standings over the race once the player's run is over.
    ResultPanel results;

private:
    /// The player's HUD of this frame, filled over that of the frame before.
    race::HudData& data(const HudFrame& frame, int player);
    void draw_watched(Ui& ui, HudFrame& frame, bool items);
    void draw_split(Ui& ui, HudFrame& frame, bool horizontal);
    /// That player's half of the HUD gives way where its result panel stands, as the whole
    /// screen's does.
    void give_way_in_half(Ui& ui, const HudFrame& frame, race::HudData& shown,
                          const SDL_FRect& half, bool horizontal, int player);
    /// The replay's HUD items and title; in the console's frame when `view` is given.
    void draw_replay_items(Ui& ui, HudFrame& frame, const SDL_FRect* view);
    void draw_event_icons(HudFrame& frame, int display);
    FollowedCar followed_car(const HudFrame& frame, const race::RaceField& field);
    static float icon_chassis_height(HudFrame& frame, int car);

    HudRace race_;
    race::Hud hud_;
    /// Each player's HUD values, whose texts and lists keep their room from frame to frame.
    std::array<race::HudData, 2> shown_;
    /// A replay's HUD with the items its settings show, filled over that of the frame before.
    race::HudData with_items_;
    bool loaded_ = false;
    OpponentTopSpeeds top_speeds_;
    FollowedCarName followed_name_;
};

}  // namespace trov::race_screen
