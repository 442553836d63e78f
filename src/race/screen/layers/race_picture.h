#pragma once

#include <memory>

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
class RaceLogs;
class Toast;
struct RaceParts;

/// The race screen's picture of a drive frame: the 3D views, the HUD and the results, the data
/// logger's page, the exit's cover, the pause or the quick menu with what runs behind it, the
/// toasts, the song and the camera editor, each in the order that lays it over the others. It
/// owns nothing and is handed the parts it draws, which outlive it. Main thread only.
class RacePicture {
public:
    struct Parts {
        RaceParts& race;
        CaptureLayer& capture;
        const Ghosts& ghosts;
        RaceLogs& logs;
        Toast& toasts;
        const ExitTransition& exit_transition;
        const std::unique_ptr<EditorHost>& editor;
        const Drivers& drivers;
    };

    explicit RacePicture(Parts parts) : parts_(parts) {}

    /// A frame of the loaded race; `screen_app` is the application that the screen was set up in.
    void draw(App& app, Ui& ui, App* screen_app);

private:
    /// The quick menu over black, with the preview or the backdrop race behind it.
    void draw_menu_frame(App& app, Ui& ui, App* screen_app);
    /// The pause's page, its more options or the replay options, with the song.
    void draw_pause(App& app, Ui& ui, App* screen_app);

    Parts parts_;
};

}  // namespace trov::race_screen
