#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL3/SDL_rect.h>

#include "race/camera/photo_camera.h"
#include "race/scene/course/scenery_fade.h"
#include "race/screen/looks/car_icons.h"
#include "race/screen/looks/car_lighting.h"
#include "race/screen/replays/picture_look.h"
#include "race/screen/world/cameras/camera_sight.h"
#include "race/screen/world/course_effects.h"
#include "race/screen/world/view/split_views.h"
#include "race/screen/world/view/video_settings.h"
#include "render/draw/draw_item.h"
#include "render/draw/draw_options.h"
#include "sim/view/vehicle_state.h"

struct SDL_Renderer;

namespace trov {
struct IniDocument;
class Ui;
}  // namespace trov

namespace trov::render {
class GpuContext;
class View3D;
}  // namespace trov::render

namespace trov::race {
class CameraRig;
class CourseScene;
struct CustomCamera;
struct DissolveClock;
struct ShotLook;
struct SunParams;
}  // namespace trov::race

namespace trov::race_screen {

class World;
class Run;
struct CarsToDraw;

/// What the replay cameras lay over the picture this frame: the grade, the lens's depth of field
/// and the picture history that dissolves and trails blend with.
struct PictureLook {
    render::DrawOptions::PostGrade grade;
    render::DrawOptions::DepthOfField dof;  ///< Not in a split screen.
    bool hold_frame = false;  ///< A dissolve starts: the last picture is the one it leaves.
    float dissolve_blend = 0;
    float trail_blend = 0;
};

/// One pass of a picture made of many (a photo, a video frame, a film frame): how it goes into the
/// view's accumulation, the lens and the shift of its sample, and where its cars stand.
struct SamplePass {
    render::Accumulate accumulate = render::Accumulate::off;
    bool accumulate_only = false;               ///< Added without being shown.
    const race::PhotoSample* sample = nullptr;  ///< Null for a pass without a sample.
    render::Mat4 lens;
    std::function<std::optional<sim::VehicleState>(int)> opponent_state;
    /// Refreshes the environment cube through the function it is handed, or keeps the last one.
    std::function<bool(const std::function<bool()>&)> env_cube;
};

/// How the main view is framed: fitted to an aspect, and drawn at a fixed size.
struct PictureFrame {
    float ratio = 0;  ///< Width over height; 0 for the whole rectangle.
    int width = 0;    ///< The size to render at; 0 for the view's own.
    int height = 0;
};

/// One player's view this frame: where it lies and what it shows.
struct ViewRequest {
    SDL_FRect rect{};
    int player = 0;              ///< 0 player one, 1 player two.
    bool split = false;          ///< Two players share the screen.
    bool watched = false;        ///< A replay or demonstration: the course's vignette shows.
    int followed = 0;            ///< The car the camera follows: 0 the player, 2 + n opponent n.
    std::uint64_t frame = 0;     ///< The screen's update count, for the scenery fades.
    double frame_dt = 0;         ///< The update's time step.
    std::uint64_t clock_ns = 0;  ///< The frame clock, for the own car's fade.
    bool ghost = true;           ///< Opponents that are ghosts are drawn.
    bool run_ghost = false;      ///< The field's recorded ghost car is drawn.
    /// The data logger's recorded lap, drawn where the field's ghost is not; null for none.
    const sim::VehicleState* logger_ghost = nullptr;
    /// The picture behind the pre-race menu: the camera's seat alone hides the own car, and it
    /// goes without the wet road, the screen layers, dissolves and trails.
    bool menu_picture = false;
    bool depth_of_field = true;  ///< The replay lens's depth of field, where the view allows it.
    bool spin_blur = true;       ///< The wheels blur with their spin.
    bool photo_haze = false;     ///< A photo keeps the replay camera's heat haze.
    const SamplePass* pass = nullptr;  ///< A pass of a sampled picture; null for a plain one.
    int fixed_width = 0;               ///< The size to render at; 0 for the view's own.
    int fixed_height = 0;
};

/// What the views read of the run for one frame.
struct ViewFacts {
    bool watched = false;         ///< A replay or a watched run: the course's vignette shows.
    bool replay_playing = false;  ///< A replay plays, which shows no mirror.
    /// Player one's mirror may show: not over a demonstration or a car's preview.
    bool player_mirror = true;
    int followed = 0;  ///< The car player one's camera follows: 0 the player, 2 + n opponent n.
    bool ghost = true;
    bool run_ghost = false;
    /// The data logger's recorded lap at this frame, drawn as the ghost where the field's is not.
    std::optional<sim::VehicleState> logger_ghost;
    /// A page covers player one's picture from this height of the canvas down, so the picture
    /// takes the part above it; 0 for none.
    float covered_from = 0;
    std::uint64_t frame = 0;  ///< The screen's update count.
    double frame_dt = 0;
    float fraction = 0;  ///< Of the tick between the last two states, where the cars are drawn.
};

/// One player's view request in `rect`, on the frame clock now.
ViewRequest view_request(const ViewFacts& facts, const SDL_FRect& rect, int player, bool split);

/// The race as it is drawn: the 3D views of the course and the cars from the players' cameras,
/// their rear-view mirrors and the small car pictures of the result panels. It keeps its draw
/// list, its views and their fades from frame to frame. Owned by the race screen; main thread
/// only; it goes before the course scene.
class View {
public:
    View();
    ~View();

    /// Draws one player's view into its rectangle of the canvas. Returns the options it drew
    /// with, which that player's mirror starts from.
    render::DrawOptions draw(render::GpuContext& context, SDL_Renderer* renderer,
                             const ViewRequest& request, World& world,
                             const race::CameraRig& camera, const Run& run, float fraction);
    /// Draws a player's rear-view mirror over the top of that player's view `rect`.
    void draw_mirror(render::GpuContext& context, SDL_Renderer* renderer,
                     const ViewRequest& request, const render::DrawOptions& options, World& world,
                     const race::CameraRig& camera, const Run& run, float fraction);
    /// Player one's view over the whole canvas, or in its 4:3 frame at the console's resolution,
    /// with its mirror.
    void draw_main(render::GpuContext& context, Ui& ui, World& world, const race::CameraRig& camera,
                   const Run& run, const ViewFacts& facts);
    /// Where player one's view lies on the canvas in `frame`, which it blacks out around it.
    ViewRequest main_request(Ui& ui, const ViewFacts& facts, const PictureFrame& frame) const;
    /// Player one's mirror over a main view drawn with `options`, when its camera shows one.
    void draw_main_mirror(render::GpuContext& context, Ui& ui, const ViewRequest& request,
                          const render::DrawOptions& options, World& world,
                          const race::CameraRig& camera, const Run& run, const ViewFacts& facts);
    /// Both players' views of a split screen, stacked (`horizontal`) or side by side, and their
    /// mirrors where the halves are wide enough.
    void draw_split(render::GpuContext& context, Ui& ui, World& world, const race::CameraRig& first,
                    const race::CameraRig& second, const Run& run, const ViewFacts& facts,
                    bool horizontal);
    /// The race's picture behind a menu, in `rect`; `window` is a small one beside the menu,
    /// which goes without the lens's depth of field.
    void draw_menu_picture(render::GpuContext& context, SDL_Renderer* renderer,
                           const SDL_FRect& rect, bool window, World& world,
                           const race::CameraRig& camera, const Run& run, const ViewFacts& facts);
    /// The race view's drawing options: the course's fog, sky and lights.
    render::DrawOptions draw_options(const World& world, const race::CameraRig& camera) const;
    /// What the replay cameras lay over this frame's picture: the shot's grade or the course
    /// lens's (`sun`), the lens's depth of field at the rig's focus, and the dissolve and trail
    /// that blend earlier pictures in. When `dissolve_started`, the renderer keeps the picture on
    /// screen now as the one the dissolve leaves.
    void take_replay_look(const race::SunParams& sun, const race::ShotLook& shot, bool replay_view,
                          float focus, bool dissolve_started, const race::DissolveClock& dissolve);
    /// A picture that blurs over its own frame interval, as a film frame does, takes no trail of
    /// earlier pictures and no lens.
    void clear_trail_and_lens();
    /// For a new race: the settings from the `[video]` section, the environment's overrides and
    /// `switches`, with the race debug switch.
    void start(const IniDocument& config, bool debug);
    /// For a new race.
    void reset();
    /// For a view that stays unused for a while.
    void release();

    ViewSwitches switches = ViewSwitches::from_environment();
    ViewSettings settings;
    std::unique_ptr<render::View3D> main;
    std::unique_ptr<render::View3D> second;  ///< Player two's, made on the first split frame.
    std::array<std::unique_ptr<render::View3D>, 2> mirror_views;
    CarIcons icons;
    std::vector<render::DrawItem> items;
    SDL_FRect last_view_rect{};
    PictureLook look;
    float own_car_alpha = 1;
    std::uint64_t own_car_fade_clock = 0;
    bool logged_size = false;  ///< The main view's pixel size has been logged.
    /// Logs the main view's pixel size the first time it has one; true when it did.
    bool log_size_once();

private:
    /// Whether a player's camera shows its mirror over this frame.
    static bool mirror_shown(const race::CameraRig& camera, int player, const ViewFacts& facts);

    /// Which cars one view draws and in which of its slots it fades the scenery.
    struct Collect {
        ItemsView kind = ItemsView::main_view;
        int player = 0;
        bool own_car = true;
        bool second_car = true;
        int hidden_opponent = -1;
        int followed = 0;
        bool track_wheels = true;
        bool ghost = true;
        bool run_ghost = false;
        const sim::VehicleState* logger_ghost = nullptr;
        std::uint64_t frame = 0;
        double frame_dt = 0;
        bool spin_blur = true;
        const std::function<std::optional<sim::VehicleState>(int)>* opponent_state = nullptr;
    };

    /// Where the wet road's items go in the list, and where the player's car lies in it.
    struct Collected {
        std::size_t wet_road_at = 0;
        std::size_t own_begin = 0;
        std::size_t own_end = 0;
    };

    /// What a view has laid out by the time it draws: its 3D view, what it sees from where, the
    /// cars it draws and where they lie in the list.
    struct ViewPlan {
        render::View3D& target;
        const EffectView& seen;
        const Collect& what;
        const Collected& range;
    };

    /// The player's 3D view, made on its first frame.
    render::View3D& view_of(render::GpuContext& context, int player);
    /// The view's options with the replay's look and the size that the settings or the request
    /// fix.
    render::DrawOptions request_options(const World& world, const ViewRequest& request,
                                        const race::CameraRig& camera) const;
    /// The cars' environment cube, once for each picture or as the sample pass asks.
    void refresh_env(World& world, const Run& run, const ViewRequest& request,
                     const race::CameraRig& camera, render::DrawOptions& options, float fraction);
    /// The wet road's reflections and the screen passes of a race view, with the sample pass's
    /// accumulation; returns how many items the wet road added to the list.
    std::size_t add_screen_work(World& world, const Run& run, const ViewRequest& request,
                                const race::CameraRig& camera, const ViewPlan& plan,
                                render::DrawOptions& options, float fraction);
    CarsToDraw cars_of(const Run& run, const Collect& what, float fraction) const;
    Collected collect_items(World& world, const Run& run, const EffectView& seen,
                            const Collect& what, float fraction);
    Collect main_collect(const ViewRequest& request, const race::CameraRig& camera);
    static Collect second_collect(const ViewRequest& request, const race::CameraRig& camera);
    static Collect view_collect(const ViewRequest& request);
    /// What a mirror draws: of the players' cars only the one it does not sit in, and their wheels
    /// without the spin blur's cached screen points.
    static Collect mirror_collect(const ViewRequest& request, ItemsView kind);
    void fade_own_car(const Collected& range, const Collect& what);
    ScreenLayers screen_layers(const World& world, const ViewRequest& request,
                               const race::CameraRig& camera);
    void log_sun_test(const World& world, float seen);
    void begin_lighting(const World& world, const Run& run, const render::DrawOptions& options);
    void step_own_car_fade(bool body_blocks, std::uint64_t now_ns);
    bool update_env_cube(World& world, const Run& run, const ViewRequest& request,
                         const race::CameraRig& camera, render::DrawOptions& options,
                         float fraction);
    float sun_visibility(const World& world, Vec3 eye, float fov);

    CarLighting lighting_;
    std::array<race::SceneryFade, 4> scenery_fades_;
    std::array<std::uint64_t, 4> fade_stamps_{};
    std::vector<render::DrawItem> env_items_;
    std::uint64_t sun_tests_ = 0;  ///< Of the main view, for the debug line.
};

/// The mirror's place over a view rectangle: a strip at its top, or where a custom camera puts
/// it. `original_res` lays it out on the console's 640 by 448 frame.
SDL_FRect mirror_rect(const SDL_FRect& view, bool split, bool original_res,
                      const race::CustomCamera* custom);

}  // namespace trov::race_screen
