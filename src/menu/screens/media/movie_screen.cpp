/*
 * Plays one movie over the window and leads skipping, the movie's end, a failed start and the
 * environment switch to the same finish(). The first update opens the movie, updates advance the
 * player, and finish() stops it, closes the screen and runs the caller's action. The boot screen
 * is the same class with an action that opens the title menus.
 */
#include "menu/screens/media/movie_screen.h"

#include "app/app.h"
#include "app/screen_registry.h"
#include "app/ui/ui.h"
#include "audio/audio_engine.h"
#include "core/log/log.h"
#include "core/process/environment.h"
#include "menu/screens/media/disc_movies.h"
#include "video/movie/movie.h"

namespace trov {
namespace {

bool skip_pressed(const App& app) {
    const MenuInput& input = app.menu_input;
    return input.was_pressed(PadButton::Start) || input.was_pressed(PadButton::Circle) ||
           input.was_pressed(PadButton::Cross);
}

void open_title_menus(App& app) {
    const ScreenEntry* menus = find_screen("zv3menu");
    if (!menus || !menus->factory) {
        log_message(LogLevel::error, "boot: no zv3menu screen registered");
        return;
    }
    app.push(menus->factory());
}

}  // namespace

MovieScreen::MovieScreen(std::string path, MovieDone on_done, MovieScreenOptions options)
    : path(std::move(path)), on_done(std::move(on_done)), options(options) {}

MovieScreen::~MovieScreen() {
    // Covers a screen destroyed before finish() ran, while its player is still running.
    log_summary();
}

void MovieScreen::update(App& app, double) {
    if (!started) {
        set_up(app);
    }
    // set_up() may have finished the screen just now, in which case the player never started.
    if (finished) {
        return;
    }
    player.update(app.renderer);
    if (options.skippable && skip_pressed(app)) {
        // Written before finish(), so that the finish action can already read it.
        if (options.skipped) {
            *options.skipped = true;
        }
        finish(app);
    } else if (!options.loop && player.finished()) {
        finish(app);
    }
}

void MovieScreen::set_up(App& app) {
    // Set first, so that a failed start is not tried again at the next update.
    started = true;
    if (env_is_set(kSkipMovies)) {
        finish(app);
        return;
    }
    try {
        start(app);
    } catch (const std::exception& error) {
        log_message(LogLevel::error, "Cannot play %s: %s", path.c_str(), error.what());
        finish(app);
    }
}

void MovieScreen::start(App& app) {
    const float volume = options.volume >= 0 ? options.volume : music_volume(app);
    if (app.audio && options.stop_music) {
        app.audio->stop_music();
    }
    if (!app.vfs) {
        // Caught in set_up(), which logs the reason and finishes the screen.
        throw std::runtime_error("no disc");
    }
    player.audio_device = output_device(app);
    if (options.loop) {
        player.start_loop(movie_factory(app.vfs, path), volume);
    } else {
        player.start(video::open_movie(*app.vfs, path), volume, 0);
    }
}

void MovieScreen::log_summary() const {
    if (player.running()) {
        log_message(LogLevel::info, "Movie %s: %s", path.c_str(), player.summary().c_str());
    }
}

void MovieScreen::finish(App& app) {
    if (finished) {
        return;
    }
    // Set before the calls below, so that a finish action that comes back here returns at once.
    finished = true;
    log_summary();
    player.stop();
    // Comes before the action, so that pop() removes this screen and not one that the action
    // pushes.
    app.pop();
    if (on_done) {
        on_done(app);
    }
}

void MovieScreen::render(App& app, Ui& ui) {
    ui.fill(0, 0, ui.width, ui.height, {0, 0, 0, 255});
    player.draw(app.renderer, player.fit_4_3(0, 0, ui.width, ui.height));
}

std::unique_ptr<Screen> make_movie_screen(const std::string& path, MovieDone on_done,
                                          MovieScreenOptions options) {
    return std::make_unique<MovieScreen>(path, std::move(on_done), options);
}

void play_movie(App& app, const std::string& path, MovieDone on_done, MovieScreenOptions options) {
    app.push(make_movie_screen(path, std::move(on_done), options));
}

std::unique_ptr<Screen> make_boot_screen() {
    return make_movie_screen(kOpeningMovie, open_title_menus, {});
}

}  // namespace trov
