#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/input/pointer_input.h"

#include "race/screen/capture/car_history.h"
#include "race/screen/capture/export/export_page.h"
#include "race/screen/capture/export/video_export.h"
#include "race/screen/capture/film/film_choice.h"
#include "race/screen/capture/photo/photo_mode.h"
#include "race/screen/capture/photo/photo_overlay.h"
#include "race/screen/capture/photo_race.h"
#include "race/screen/menus/pause_control.h"

namespace trov {
class App;
class Ui;
}  // namespace trov

namespace trov::race_screen {

class EditorHost;
class Launch;
class MenuStack;
class Playback;
class RaceAudio;
class Run;
class Toast;
class View;
class World;
struct Cameras;
class RunMode;
struct ViewFacts;
struct ViewRequest;

/// The parts of the race screen that photos and videos read and move. They outlive the layer.
struct CaptureParts {
    World& world;
    Run& run;
    Cameras& cameras;
    View& view;
    RunMode& mode;
    const Launch& launch;
    Toast& toasts;
    const std::unique_ptr<EditorHost>& editor;
    RaceAudio& audio;
    MenuStack& menus;
    const Playback& playback;
};

/// What photos and videos ask of the race screen, which alone can play a replay again and run a
/// drive frame: the screen carries out `action`, tells the layer, and carries out the step it
/// hands back, until one is `none`.
struct CaptureStep {
    enum class Action : std::uint8_t {
        none,
        /// The replay that plays starts again from its first tick, as an export starts; then
        /// `CaptureLayer::restarted`.
        restart,
        /// A drive frame of `tick_time`, one tick of the export's video; then
        /// `CaptureLayer::driven`.
        drive,
    };
    Action action = Action::none;
    double tick_time = 0;
    /// The frame's time for the screen to keep once a frame of the export is over: the frame's
    /// own when no tick ran, else the ticks' time.
    double frame_time = 0;
};

/// What the race screen does with pictures of the race: photo mode over the paused race, with its
/// history of the last ticks, its sample loop and overlay and its saving; and the video export of
/// a replay, with its settings page, its offline pace of samples, ticks and sound, and its
/// progress. It is handed the parts it reads when the screen is made and is called from the
/// screen's sequences: a frame, a paused frame, every tick, the drawing of the views and of the
/// layers over them, and the screen's end. Owned by the race screen; main thread only.
class CaptureLayer {
public:
    explicit CaptureLayer(const CaptureParts& parts) : parts_(parts) {}

    /// What of the run decides whether photos may be taken.
    CaptureFacts facts() const;
    bool photo_allowed() const { return race_screen::photo_allowed(facts()); }
    /// What the pause offers of photos.
    CaptureOffer offer() const;

    /// Enters photo mode, when photos are allowed now.
    void open_photo(App& app);
    void close_photo(App& app);
    bool photo_open() const { return photo.open(); }
    /// A frame of the paused race: photo mode's, the export page's, or R3 opening photo mode.
    /// None when it did not take the frame, which the pause menu then sees; else what the
    /// screen carries out, the replay's restart as the export starts.
    std::optional<CaptureStep> update_paused(App& app, double dt);
    /// The replay has started again, or `started` says it could not: the export starts, or
    /// ends before it began.
    CaptureStep restarted(App& app, bool started);
    /// After each tick of the race.
    void after_tick();
    /// Mouse and touch, for the export page.
    void take_event(const SDL_Event& event) { pointer_.event(event); }

    /// The export's settings page over the paused replay.
    void open_export_setup(App& app);
    bool exporting() const { return video != nullptr; }
    /// A frame of the running export in place of the drive frame: more samples of the same
    /// moment, or the first of `ticks_per_frame` drive frames of one tick. `loaded` says whether
    /// the race still runs; `dt` is the frame's time. None when no export runs.
    std::optional<CaptureStep> run_export(App& app, bool loaded, double dt);
    /// After a drive frame of the export: its sound, and the next drive frame, if any.
    CaptureStep driven(App& app);
    /// Ends a running export as cancelled and gives back the pace and the sound.
    void finish_export(App& app, bool cancelled);
    /// The screen goes: a running export ends as cancelled, photo mode closes, and the film
    /// picture gives back what it took of the application.
    void leave(App& app);

    /// Once a frame: the film picture turns on and off as the run allows, taking or giving back
    /// the frame cap, the 4:3 aspect, the resolution hold and MSAA.
    void sync_film(App& app);
    /// The pause's replay picture row: Standard, then Film 448p, Film 720p and back.
    void next_replay_picture(App& app);

    /// Draws player one's view when a picture is being made of it; false when the screen draws
    /// its plain views.
    bool draw_views(App& app, Ui& ui, const ViewFacts& facts);
    /// Nothing of the HUD shows over the picture being framed or recorded.
    bool hides_hud() const { return photo.open() || video != nullptr; }
    /// The layer over the race in place of the pause menu; false when there is none.
    bool draw_layers(App& app, Ui& ui);
    /// The wheels blur with their spin: not over a steady photo, in a video or a film picture.
    bool spin_blur_on() const;

    PhotoMode photo;
    PhotoOverlay photo_overlay;
    CarHistory history;
    ExportPage export_page;
    std::unique_ptr<VideoExport> video;
    FilmChoice film;

private:
    CaptureRace race();
    SampleDof replay_dof() const;
    void carry_out(App& app, const PhotoStep& step);
    void save_photo(App& app);
    CaptureStep update_export_page(App& app, double dt);
    CaptureStep start_export(App& app);
    CaptureStep next_drive();
    void keep_song(App& app);
    bool draw_export_views(App& app, Ui& ui, const ViewFacts& facts);
    void draw_export_page(App& app, Ui& ui);
    FilmFacts film_facts() const;
    void apply(App& app, const FilmSwitch& change);
    bool draw_film_views(App& app, Ui& ui, const ViewFacts& facts);
    /// One sample of the film's frame, from the camera and with the cars of its moment; false
    /// when the frame has had its time.
    bool draw_film_sample(App& app, Ui& ui, const ViewFacts& facts, ViewRequest& request,
                          const CaptureRace& shot, const race::PhotoSample& sample);

    CaptureParts parts_;
    PointerInput pointer_;
    /// The export opened as it starts, while the replay starts again.
    std::unique_ptr<VideoExport> starting_;
    int drives_left_ = 0;  ///< Of the export's frame.
    bool film_started_ = false;
};

/// The calendar's time (`unix_time_ms`) in the local zone as "YYYYMMDD-hhmmss" and its
/// milliseconds; false when the calendar cannot hold it.
bool local_stamp(std::string& stamp, int& milliseconds);

}  // namespace trov::race_screen
