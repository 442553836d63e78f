#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace trov {
class App;
class Ui;
}  // namespace trov

namespace trov::race_screen {

class CaptureLayer;
class Drivers;
class EditorHost;
class ExitTransition;
class Ghosts;
class HudLayer;
class LatchedResult;
class LapEvents;
class Launch;
class LoggerReplay;
class MenuStack;
class Playback;
class PodRace;
class RaceAudio;
class RaceLogs;
class Run;
class SoloRuns;
class Toast;
class View;
class World;
struct Cameras;
struct HudFrame;
struct RaceOptions;
struct RaceSetup;
class RunMode;
struct ToastRoom;

/// The race screen's picture of a drive frame: the 3D views, the HUD and the results, the data
/// logger's page, the exit's cover, the pause or the quick menu with what runs behind it, the
/// toasts, the song and the camera editor, each in the order that lays it over the others. It
/// owns nothing and is handed by name the parts it draws, which outlive it; those it only reads
/// are const. The views draw with the replay look that the view holds, which the screen sets
/// before the frame whenever `shows_race` holds. Main thread only.
class RacePicture {
public:
    struct Parts {
        // The race that the views show.
        const Launch& launch;
        RaceSetup& setup;
        const RunMode& mode;
        Run& run;
        World& world;
        Cameras& cameras;
        View& view;
        const Playback& playback;
        const Ghosts& ghosts;
        const std::uint64_t& frame;  ///< The frames updated so far.
        const double& frame_dt;      ///< The last frame's time.
        // What stands over the views.
        HudLayer& hud;
        LoggerReplay& logger;
        const PodRace& pods;
        SoloRuns& solo;
        LapEvents& lap_events;
        const LatchedResult& result;
        CaptureLayer& capture;
        const ExitTransition& exit_transition;
        const Toast& toasts;
        const std::unique_ptr<EditorHost>& editor;
        // The race menus and the song.
        MenuStack& menus;
        RaceAudio& audio;
        const RaceOptions& options;
        const Drivers& drivers;
        // What the frame's views took, for the performance log.
        RaceLogs& logs;
    };

    explicit RacePicture(Parts parts) : parts_(parts) {}

    /// Whether this frame draws the race's 3D picture: the whole frame's, or the one behind the
    /// quick menu.
    bool shows_race(const App& app) const;
    /// A frame of the loaded race; `screen_app` is the application that the screen was set up in.
    void draw(App& app, Ui& ui, App* screen_app);

private:
    /// The race's 3D views: both halves of a split screen, else the main view unless the capture
    /// layer draws its own.
    void draw_views(App& app, Ui& ui, bool split, bool horizontal);
    /// What the frame's views took, and the display's size logged once.
    void count_drawn_frame(App& app, App* screen_app, std::uint64_t views_began);
    /// The HUD unless the capture layer hides it, the pod race's notices, and the results with
    /// the solo runs' own over a single picture.
    void draw_hud_and_results(Ui& ui, HudFrame& shown, const App* app, bool split, bool horizontal);
    /// The quick menu over black, with the preview or the backdrop race behind it.
    void draw_menu_frame(App& app, Ui& ui, App* screen_app);
    /// A licence test's preview runs in a small window beside its menu, and only on its first
    /// page.
    bool preview_in_window() const;
    /// The pause's page, its more options or the replay options, with the song; the room the
    /// toast has about the panel it drew on the canvas, none when it drew none that the toast's
    /// place could cross.
    std::optional<ToastRoom> draw_pause(App& app, Ui& ui, App* screen_app);

    Parts parts_;
};

}  // namespace trov::race_screen
