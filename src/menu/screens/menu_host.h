#pragma once

#include <optional>
#include <string>

#include "menu/screens/movie_rest.h"

namespace trov {
class App;
}

namespace trov::menu::flow {
class GameFlow;
class MenuSounds;
struct GameRequest;
struct PreviewRequest;
}  // namespace trov::menu::flow

namespace trov::menu::screens {

class MenuMessages;
class MenuPicture;

/// Carries out what one step of the disc's menus asks of their host: the course of a staged race
/// built ahead, sounds, log lines for the overlay, transitions, the menu movie, the menu music,
/// and the games the menus start; it hands back the settings page they asked for, which the screen
/// opens. Main thread only.
class MenuHost {
public:
    /// The program's settings as the menus ask for them: a tab and the row to start on.
    struct SettingsPage {
        int tab = 0;
        int focus = 0;  ///< 1 starts on the General tab's expert mode row.

        bool operator==(const SettingsPage&) const = default;
    };

    /// The parts of the screen that the outputs go to.
    struct Parts {
        App& app;
        menu::flow::GameFlow& flow;
        const menu::flow::MenuSounds& sounds;
        MenuPicture& picture;
        MenuMessages& messages;
    };

    /// Takes every output of the step that has just ticked, and the settings page it asked for.
    std::optional<SettingsPage> take_outputs(const Parts& parts);

    /// Whether the menu music option is on.
    static bool menu_bgm_on(const App& app);
    /// Plays the page's music again when the option came back on and nothing else plays.
    void restart_music(App& app) const;

    /// Reports a game that ended (or a movie, with its result when it was watched to the end).
    /// True when one had been started.
    bool game_returned(App& app, menu::flow::GameFlow& flow);

    /// Once a drawn menu frame, after the widgets' trim: while a movie plays and no page keeps a
    /// 3D view, the 3D pipelines rest.
    void follow_movie(App& app, bool movie_playing);
    bool movie_resting() const { return movie_rest_.resting(); }

    bool waiting() const { return waiting_; }
    const std::string& menu_music() const { return menu_music_; }

private:
    void build_course_ahead(App& app, const menu::flow::GameFlow& flow);
    void play_sounds(const Parts& parts);
    void take_log(const Parts& parts);
    void take_media(const Parts& parts);
    void play_music(App& app, const std::string& name);
    void play_preview(App& app, const menu::flow::PreviewRequest& preview);
    void start_game(const Parts& parts, const menu::flow::GameRequest& request);
    void hand_over(const Parts& parts, const menu::flow::GameRequest& request);
    void log_back_from_game();
    static std::optional<SettingsPage> take_settings(menu::flow::GameFlow& flow);

    std::string menu_music_;
    MovieRest movie_rest_;
    bool course_started_ = false;
    bool waiting_ = false;
    bool movie_skipped_ = false;
    bool result_after_movie_ = false;
    int games_returned_ = 0;
};

}  // namespace trov::menu::screens
