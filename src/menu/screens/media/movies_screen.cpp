/*
 * Shows one of three pages: the movies, the course stills, or the movie that is playing. `playing`
 * decides first, with 0 or more meaning that a movie is on, and then `stills` chooses between the
 * two lists; update() and render() branch on the same pair. Events gather in `list`, the list
 * update takes the hover and click out of it, and render() lays its rows out afresh. One player
 * serves all entries, so starting a movie first stops the one before.
 */
#include "menu/screens/media/movies_screen.h"

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "audio/audio_engine.h"
#include "core/log/log.h"
#include "core/process/environment.h"
#include "core/text/strings.h"
#include "disc/vfs.h"
#include "menu/screens/media/disc_movies.h"
#include "menu/screens/media/movie_screen.h"
#include "video/movie/movie.h"

namespace trov {
namespace {

constexpr Color kQuiet = colors::kDim;
constexpr Color kError = colors::kBad;
constexpr Color kCursorBar = colors::kHover;
constexpr Color kShade = colors::kDarkVeil;

constexpr float kVolumeStep = 0.05f;
constexpr double kFirstPictureWait = 30;
constexpr std::size_t kLongestInfoLine = 159;
constexpr std::size_t kLongestTimeLine = 47;

constexpr std::string_view kMovieEnding = ".pss";
constexpr int kMostRows = 24;
constexpr float kRowHeight = 12;
constexpr float kListTop = 26;

// Drops the fraction of a second: 125.9 gives "2:05". Minutes run on past 59.
std::string minutes(double seconds) {
    const int whole = static_cast<int>(seconds);
    return strprintf("%d:%02d", whole / 60, whole % 60);
}

// The limit counts bytes; a text within it comes back unchanged.
std::string cut(std::string text, std::size_t most) {
    if (text.size() > most) {
        text.resize(most);
    }
    return text;
}

// Empties the stored hit while handing it over, so that one click starts one movie and does not
// start it again at the next update.
XrList::Hit take(XrList::Hit& hit) {
    return std::exchange(hit, XrList::Hit{});
}

bool pressed(const App& app, PadButton button) {
    return app.menu_input.was_pressed(button);
}

}  // namespace

void MoviesScreen::set_up(App& app) {
    initialised = true;
    if (app.audio) {
        // Only the starting value: later changes go to the player and not back to the engine.
        // Without an engine the default of 0.8 stands.
        volume = app.audio->music_volume();
    }
    if (app.vfs) {
        for (const std::string& name : app.vfs->list_dir("stream")) {
            // The comparison minds case, so a name counts only when the listing gives its ending
            // in lower case.
            if (name.ends_with(kMovieEnding)) {
                entries.push_back({"stream/" + name, name});
            }
        }
    }
    if (app.vfs) {
        previews.load(*app.vfs);
    }
    if (env_is_set("TROV_MOVIE_STILLS")) {
        stills = true;
    }
    // Names a movie to play as soon as the screen opens. It is normalised before it is compared
    // with the listed paths, and a name that matches none leaves the list showing.
    if (const auto wanted = env("TROV_MOVIE")) {
        const std::string path = normalize_vfs_path(*wanted);
        for (int i = 0; i < std::ssize(entries); ++i) {
            if (entries[i].path == path) {
                selected = i;
                play(app, i, env_double("TROV_MOVIE_START", 0));
                player.wait_for_frame(kFirstPictureWait);
                info = true;
            }
        }
    }
}

MoviesScreen::~MoviesScreen() {
    // Logs the summary of a movie that is still running when the screen goes.
    stop();
}

void MoviesScreen::update(App& app, double) {
    if (!initialised) {
        set_up(app);
    }
    if (playing >= 0) {
        update_playing(app);
    } else {
        update_list(app);
    }
}

void MoviesScreen::update_playing(App& app) {
    player.update(app.renderer);
    if (pressed(app, PadButton::Cross) || pressed(app, PadButton::Start)) {
        player.set_paused(!player.paused());
    }
    if (pressed(app, PadButton::Square)) {
        info = !info;
    }
    if (const int step = app.menu_input.horizontal()) {
        // Held to 0..1: a step up from 0.98 ends at 1, not at 1.03.
        volume = std::clamp(volume + kVolumeStep * step, 0.0f, 1.0f);
        player.set_volume(volume);
    }
    // A movie is on, so there is at least one entry and the remainders below never divide by zero.
    // L1 adds `count` before it subtracts, to stay clear of negative numbers: with 8 movies, row 0
    // gives (0 + 8 - 1) % 8 = 7.
    const int count = static_cast<int>(entries.size());
    // One branch runs per update, and a change of movie comes before stopping: if the movie ends
    // in the update in which R1 is pressed, the next one starts. Otherwise its end leads back to
    // the list, with no advance.
    if (pressed(app, PadButton::R1)) {
        play(app, (playing + 1) % count, 0);
    } else if (pressed(app, PadButton::L1)) {
        play(app, (playing + count - 1) % count, 0);
    } else if (pressed(app, PadButton::Triangle) || pressed(app, PadButton::Circle) ||
               player.finished()) {
        stop();
    }
}

void MoviesScreen::update_list(App& app) {
    if (pressed(app, PadButton::Square)) {
        stills = !stills;
    }
    // Both are taken before the page is chosen, so neither page leaves a hit behind for the other.
    const XrList::Hit hover = list.held(take(list.hover));
    const XrList::Hit tap = list.held(take(list.clicked));
    if (stills) {
        update_stills(app, hover, tap);
    } else {
        update_movies(app, hover, tap);
    }
}

void MoviesScreen::update_stills(App& app, XrList::Hit hover, XrList::Hit tap) {
    const int count = static_cast<int>(previews.entries().size());
    // With no stills the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (count > 0) {
        still_selected = std::clamp(still_selected + app.menu_input.vertical(), 0, count - 1);
    }
    // A tap is preferred to a hover, and either replaces the pad's step.
    if (tap.index >= 0 && tap.index < count) {
        still_selected = tap.index;
    } else if (hover.index >= 0 && hover.index < count) {
        still_selected = hover.index;
    }
    if (pressed(app, PadButton::Triangle)) {
        stills = false;
    }
}

void MoviesScreen::update_movies(App& app, XrList::Hit hover, XrList::Hit tap) {
    const int count = static_cast<int>(entries.size());
    if (count > 0) {
        selected = std::clamp(selected + app.menu_input.vertical(), 0, count - 1);
    }
    // Pad, hover and tap apply in this order, so the last one that hits a row sets `selected`.
    if (hover.index >= 0 && hover.index < count) {
        selected = hover.index;
    }
    if (tap.index >= 0 && tap.index < count) {
        selected = tap.index;
        play(app, tap.index, 0);
    }
    if (pressed(app, PadButton::Cross) && count > 0) {
        play(app, selected, 0);
    }
    if (pressed(app, PadButton::Triangle)) {
        app.pop();
    }
}

void MoviesScreen::play(App& app, int index, double start) {
    // Comes first, while `playing` still names the old movie for its log line. It also leaves -1,
    // which stands if the opening below fails.
    stop();
    const MovieFile& entry = entries[index];
    try {
        if (app.audio) {
            app.audio->stop_music();
        }
        if (!app.vfs) {
            throw std::runtime_error("no disc");
        }
        player.audio_device = output_device(app);
        player.start(video::open_movie(*app.vfs, entry.path), volume, start);
    } catch (const std::exception& failure) {
        // Kept for the list page, which shows next because `playing` is -1. `selected` does not
        // move, so after a failed R1 or L1 the cursor is where it was.
        error = entry.name + ": " + failure.what();
        log_message(LogLevel::error, "Cannot play %s: %s", entry.path.c_str(), failure.what());
        return;
    }
    // Reached only after a successful start, so a `playing` of 0 or more means that the player was
    // given that entry.
    selected = playing = index;
    error.clear();
}

void MoviesScreen::stop() {
    // The summary is read before the player stops, and the entry's path before the index is
    // cleared. play() and the destructor also call this with nothing playing, and then no line is
    // logged.
    if (playing >= 0 && player.running()) {
        log_message(LogLevel::info, "Movie %s: %s", entries[playing].path.c_str(),
                    player.summary().c_str());
    }
    player.stop();
    playing = -1;
}

void MoviesScreen::on_event(App&, const SDL_Event& event) {
    list.event(event);
}

int MoviesScreen::fitting_rows(App& app) const {
    // The strip at 313 is the last line of a full list. Left where it is, it gives floor((313 + 1
    // - 26) / 12) = 24 rows; moved up to 200 by the touch controls, floor(175 / 12) = 14. The
    // clamp keeps at least one row.
    const float top = app.touch.controls.clear_above({4, 313, 632, 1}).y;
    return std::clamp(static_cast<int>(std::floor((top + 1 - kListTop) / kRowHeight)), 1,
                      kMostRows);
}

void MoviesScreen::render(App& app, Ui& ui) {
    // Cleared before the page is chosen, so that no row of a list remains while a movie covers it.
    list.rows.clear();
    if (playing >= 0) {
        render_playing(app, ui);
        return;
    }
    rows = fitting_rows(app);
    if (stills) {
        render_stills(app, ui);
    } else {
        render_movies(app, ui);
    }
}

void MoviesScreen::render_stills(App&, Ui& ui) {
    const auto& stills_found = previews.entries();
    const int count = static_cast<int>(stills_found.size());
    ui.header("COURSE PREVIEWS",
              std::string(video::CoursePreviews::kPath) + "  " + std::to_string(count) + " stills");
    if (count == 0) {
        ui.text_center(150, std::string(video::CoursePreviews::kPath) + " not found", kError);
    } else {
        const int first =
            list.first(0, still_selected, rows, Ui::list_window(count, still_selected, rows));
        // Fewer than `rows` when the list is short: 8 stills from row 0 give min(8 - 0, 24) = 8.
        const int shown = std::min(count - first, rows);
        // Covers the column of names only, from 4 to 154 like the cursor bar; the picture to the
        // right is no part of it.
        list.rows.push_back({0, first, shown, 4, 154, kListTop, kRowHeight});
        for (int i = 0; i < shown; ++i) {
            const float y = 28 + kRowHeight * i;
            if (first + i == still_selected) {
                ui.fill(4, y - 2, 150, kRowHeight, kCursorBar);
            }
            ui.text(10, y, stills_found[first + i].name, colors::kText);
        }
        render_still_picture(ui, stills_found[still_selected].name);
    }
    ui.footer("{Up/Down}: course   {Square}/{Triangle}: back to movies");
}

void MoviesScreen::render_still_picture(Ui& ui, const std::string& name) {
    // Decodes and uploads only when the selection changes. The name is noted before the attempt,
    // so a still that fails is not decoded again at every draw; the absent texture keeps the
    // message up until another still is selected.
    if (name != still_name) {
        still_name = name;
        still_texture.reset();
        if (const video::RgbaImage* image = previews.image(name, true)) {
            still_texture =
                sdl::upload_texture(ui.renderer, image->width, image->height, image->pixels);
        }
    }
    if (!still_texture) {
        ui.text(200, 150, "cannot decode " + name, kError);
        return;
    }
    // A 4:3 area, whatever the size of the image itself.
    const SDL_FRect place{230, 28, 400, 300};
    SDL_RenderTexture(ui.renderer, still_texture.get(), nullptr, &place);
}

void MoviesScreen::render_movies(App&, Ui& ui) {
    const int count = static_cast<int>(entries.size());
    ui.header("MOVIE THEATER", std::to_string(count) + " movies");
    if (count == 0) {
        ui.text_center(150, "No movies found", kError);
    } else {
        if (!error.empty()) {
            // Just under a full list, which ends at 314.
            ui.text(10, 316, error, kError);
        }
        const int first = list.first(0, selected, rows, Ui::list_window(count, selected, rows));
        const int shown = std::min(count - first, rows);
        list.rows.push_back({0, first, shown, 4, 636, kListTop, kRowHeight});
        for (int i = 0; i < shown; ++i) {
            const MovieFile& entry = entries[first + i];
            const float y = 28 + kRowHeight * i;
            if (first + i == selected) {
                ui.fill(4, y - 2, 632, kRowHeight, kCursorBar);
            }
            ui.text(22, y, movie_label(entry.name), colors::kText);
            ui.text_right(630, y, entry.name, kQuiet);
        }
    }
    ui.footer("{Cross}: play   {Square}: course preview stills   {Triangle}: back");
}

void MoviesScreen::render_playing(App& app, Ui& ui) {
    // Painted first, because a 4:3 picture 360 high is only 480 wide and leaves the sides of the
    // page bare.
    ui.fill(0, 0, 640, 360, {0, 0, 0, 255});
    player.draw(app.renderer, player.fit_4_3(0, 0, 640, 360));
    if (player.paused()) {
        ui.text_center(176, "PAUSED", colors::kAccent);
    }
    if (info) {
        render_info(ui);
    }
}

// Needs a valid `playing`, which render() has checked, since the movie's name is read from
// `entries`. The top band describes the movie and the decoding, the bottom one the position and
// the volume.
void MoviesScreen::render_info(Ui& ui) {
    const video::MovieInfo& movie = player.info();
    const video::PlayerStats stats = player.stats();
    const std::string sound =
        movie.has_audio ? std::to_string(movie.sample_rate) + " Hz ADPCM" : "no audio";
    ui.fill(0, 0, 640, 24, kShade);
    ui.text(6, 4,
            cut(strprintf("%s  %dx%d %.2f fps %s  %s", entries[playing].name.c_str(), movie.width,
                          movie.height, movie.fps,
                          player.two_fields() ? "(2 fields/frame)" : "progressive", sound.c_str()),
                kLongestInfoLine),
            colors::kText);
    ui.text(6, 14,
            strprintf("decode %.1f ms (max %.1f)  shown %llu  dropped %llu  A/V %+.0f ms  "
                      "clock: %s",
                      stats.decode_ms_avg, stats.decode_ms_max,
                      static_cast<unsigned long long>(stats.shown),
                      static_cast<unsigned long long>(stats.dropped), stats.av_offset_ms,
                      stats.uses_audio_clock ? "audio" : "wall"),
            kQuiet);
    ui.fill(0, 326, 640, 34, kShade);
    const double position = player.position();
    const double length = movie.estimated_seconds();
    // Rounded to the nearest, since steps of 0.05 are not exact in a float: 0.6999 shows as 70%,
    // not 69%.
    const int percent = static_cast<int>(std::floor(volume * 100 + 0.5));
    ui.text_right(
        630, 329,
        cut(minutes(position) + " / " + minutes(length) + "   vol " + std::to_string(percent) + "%",
            kLongestTimeLine),
        kQuiet);
    // The length is an estimate that the position can pass, so the ratio is held to 1. A length of
    // 0 gives an empty bar rather than a division by zero.
    const float fraction = length > 0 ? static_cast<float>(std::min(position / length, 1.0)) : 0;
    ui.bar(10, 330, 450, 6, fraction, colors::kAccent);
    ui.footer(
        "{Cross}: pause  {L1}/{R1}: prev/next  {Left/Right}: volume  {Square}: info  {Circle}: "
        "stop");
}

}  // namespace trov
