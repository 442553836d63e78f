#pragma once

#include <memory>
#include <string>

#include "race/screen/capture/photo_mode.h"
#include "race/screen/capture/photo_race.h"
#include "race/screen/menus/pause_control.h"

namespace trov {
class App;
class Ui;
}  // namespace trov

namespace trov::race_screen {

class EditorHost;
class Launch;
class Run;
class Toast;
class View;
class World;
struct Cameras;
struct RunMode;
struct ViewFacts;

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
};

/// What the race screen does with pictures of the race: photo mode over the paused race, with its
/// history of the last ticks, its sample loop and overlay and its saving. It is handed the parts it
/// reads when the screen is made and is called from the screen's sequences: a paused frame, every
/// tick, the drawing of the views and of the layers over them. Main thread only.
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
    /// A frame of the paused race: photo mode's, or R3 opening it. True when it took the frame,
    /// which the pause menu then does not see.
    bool update_paused(App& app, double dt);
    /// After each tick of the race.
    void after_tick();

    /// Draws player one's view when a picture is being made of it; false when the screen draws
    /// its plain views.
    bool draw_views(App& app, Ui& ui, const ViewFacts& facts);
    /// Nothing of the HUD shows over the picture being framed.
    bool hides_hud() const { return photo.open(); }
    /// The layer over the race in place of the pause menu; false when there is none.
    bool draw_layers(App& app, Ui& ui);
    /// The wheels blur with their spin: not over a steady photo.
    bool spin_blur_on() const;

    PhotoMode photo;

private:
    CaptureRace race();
    void carry_out(App& app, const PhotoStep& step);
    void save_photo(App& app);

    CaptureParts parts_;
};

/// The local time as "YYYYMMDD-hhmmss" and its milliseconds; false when it cannot be read.
bool local_stamp(std::string& stamp, int& milliseconds);

}  // namespace trov::race_screen
