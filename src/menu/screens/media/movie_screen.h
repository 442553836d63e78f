#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/screen.h"
#include "video/player/movie_player.h"

namespace trov {

/// How a movie is shown.
struct MovieScreenOptions {
    bool skippable = true;    ///< Start, Circle or Cross ends it.
    bool loop = false;        ///< It plays again and again, and ends only when skipped.
    bool stop_music = true;   ///< The menu music stops first.
    float volume = -1;        ///< 0..1; negative takes the music volume.
    bool* skipped = nullptr;  ///< The caller's; set when the player skips the movie.
};

using MovieDone = std::function<void(App&)>;

/// One movie of the disc over the whole window. It closes itself when the movie ends, fails or is
/// skipped, and then runs the finish action. Main thread only.
class MovieScreen : public Screen {
public:
    MovieScreen(std::string path, MovieDone on_done, MovieScreenOptions options);
    ~MovieScreen() override;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    bool follows_aspect() const override { return true; }

    /// Closes the screen and runs the finish action, once.
    void finish(App& app);

private:
    void set_up(App& app);
    void start(App& app);
    void log_summary() const;

    std::string path;
    MovieDone on_done;
    MovieScreenOptions options;
    video::MoviePlayer player;
    bool started = false;
    bool finished = false;
};

std::unique_ptr<Screen> make_movie_screen(const std::string& path, MovieDone on_done,
                                          MovieScreenOptions options);

/// Shows the movie over the calling screen.
void play_movie(App& app, const std::string& path, MovieDone on_done, MovieScreenOptions options);

/// The opening movie, then the disc's title menus.
std::unique_ptr<Screen> make_boot_screen();

}  // namespace trov
