/*
 * Carries out what the menu flow asks for: sounds, log lines, transitions, movies, music,
 * previews, settings pages and games. take_outputs() empties the flow's outputs in a fixed order
 * and passes a game request through start_game() to hand_over(), which pushes a screen or asks the
 * registered handler. `waiting_` then stays set until game_returned() tells the flow that the game
 * is over and gives memory back. `menu_music_` remembers the menus' tune, so that it can be
 * started again later.
 */
#include "menu/screens/menu_host.h"

#include <cstdio>

#include "app/app.h"
#include "app/screen_registry.h"
#include "audio/audio_engine.h"
#include "audio/library/music_library.h"
#include "core/log/log.h"
#include "core/process/resident_memory.h"
#include "disc/disc_facts.h"
#include "disc/vfs.h"
#include "menu/flow/game/game_flow.h"
#include "menu/flow/game_options.h"
#include "menu/flow/hooks/widget_hooks.h"
#include "menu/flow/menu_sounds.h"
#include "menu/flow/screen_transition.h"
#include "menu/screens/media/disc_movies.h"
#include "menu/screens/media/movie_screen.h"
#include "menu/screens/picture/menu_messages.h"
#include "menu/screens/picture/menu_picture.h"
#include "race/scene/course/course_ahead.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/device/settle.h"

namespace trov::menu::screens {
namespace {

using menu::flow::GameRequest;

constexpr float kMusicLevel = 0.8f;
constexpr std::uint16_t kStartTransition = 0x100;
/// The background-music number under which the music list plays its previews, and the mark of a
/// disc track's preview.
constexpr int kPreviewTune = 20;
constexpr int kPreviewTrack = 0x1000;
/// Where the menus open the settings: the controls from the options' controller page, the
/// expert mode row of the General tab for the career's and the arcade's expert settings.
constexpr MenuHost::SettingsPage kControlsPage{.tab = 3, .focus = 0};
constexpr MenuHost::SettingsPage kExpertPage{.tab = 0, .focus = 1};

// The kind has to be tested as well as the course, because a movie request carries its path in the
// same `course` field.
bool builds_course(const GameRequest& request) {
    return request.kind == GameRequest::Kind::game && request.action != "online_battle" &&
           !request.course.empty();
}

std::string start_line(const GameRequest& request) {
    char line[256];
    // A longer line is cut to 255 characters and still ends in a null.
    std::snprintf(line, sizeof line, "start race: %s code=%s course=%s car=%s",
                  request.action.c_str(), request.code.c_str(), request.course.c_str(),
                  request.car.c_str());
    return line;
}

/// Between the menus and a game, so that neither's GPU memory waits on the other's frames.
void settle_gpu(App& app) {
    if (app.gpu) {
        render::settle(app.gpu->device());
    }
}

}  // namespace

// Any value other than "off" counts as on.
bool MenuHost::menu_bgm_on(const App& app) {
    return menu::flow::option_value(&app.config, "menu_bgm") != "off";
}

std::optional<MenuHost::SettingsPage> MenuHost::take_outputs(const Parts& parts) {
    build_course_ahead(parts.app, parts.flow);
    play_sounds(parts);
    take_log(parts);
    // Comes before the request is taken, so that a transition begun in this step is already in the
    // picture when start_game() reads it for loading.
    take_media(parts);
    if (std::optional<GameRequest> request = parts.flow.outputs.take_request()) {
        start_game(parts, *request);
    }
    return take_settings(parts.flow);
}

/// One settings page a step: an expert request made with the controls' stays with the flow until
/// a later step asks again.
std::optional<MenuHost::SettingsPage> MenuHost::take_settings(menu::flow::GameFlow& flow) {
    if (flow.outputs.take_open_settings()) {
        return kControlsPage;
    }
    if (flow.take_expert_settings()) {
        return kExpertPage;
    }
    return std::nullopt;
}

// Starts the build once for a staged request, not once a step: `course_started_` stays set while
// something is staged, and a step with nothing staged clears it for the next one.
void MenuHost::build_course_ahead(App& app, const menu::flow::GameFlow& flow) {
    const std::optional<GameRequest>& staged = flow.staged_request();
    if (!staged) {
        course_started_ = false;
        return;
    }
    if (course_started_ || !builds_course(*staged)) {
        return;
    }
    course_started_ = true;
    if (app.vfs && app.gpu) {
        race::build_course_ahead(app.vfs, *app.gpu, course_file_path(*app.vfs, staged->course),
                                 staged->course, true);
    }
}

void MenuHost::play_sounds(const Parts& parts) {
    // Taken even without an engine, so that the names do not wait in the flow and sound later.
    for (const std::string& name : parts.flow.outputs.take_sounds()) {
        if (parts.app.audio) {
            parts.sounds.play(parts.app.audio->mixer, name);
        }
    }
}

void MenuHost::take_log(const Parts& parts) {
    for (std::string& line : parts.flow.outputs.take_log()) {
        parts.messages.add(std::move(line), MenuMessages::kLogFrames);
    }
    parts.messages.step();
}

void MenuHost::take_media(const Parts& parts) {
    const std::uint16_t transition = parts.flow.outputs.take_transition();
    // Bit 0x100 says that a transition is wanted and the low byte gives its type: 0x103 starts
    // type 3 and 0x003 starts nothing. The separate bit lets type 0 be asked for too.
    if (transition & kStartTransition) {
        parts.picture.start_transition(static_cast<menu::flow::TransitionType>(transition & 0xFF));
    }
    if (const std::optional<std::string> movie = parts.flow.outputs.take_movie()) {
        parts.picture.start_movie(parts.app.vfs, *movie,
                                  {output_device(parts.app), music_volume(parts.app)});
    }
    if (const std::optional<std::string> music = parts.flow.outputs.take_music()) {
        // Remembered even when the menu music is off, so that restart_music() can play it once the
        // option is on again.
        menu_music_ = *music;
        play_music(parts.app, *music);
    }
    if (const std::optional<menu::flow::PreviewRequest> preview =
            parts.flow.outputs.take_preview()) {
        // Cleared so that restart_music() does not start the menu tune over a preview. Previews
        // are taken after music, so they have the last word when one step brings both.
        menu_music_.clear();
        play_preview(parts.app, *preview);
    }
}

void MenuHost::play_preview(App& app, const menu::flow::PreviewRequest& preview) {
    if (!app.audio) {
        return;
    }
    AudioEngine& audio = *app.audio;
    // A path stands for a file, a negative track asks for silence, and any other number is a track
    // of the disc.
    if (!preview.path.empty()) {
        const race::CustomSong* song = app.music_library->find_path(preview.path);
        if (song) {
            app.music_library->want_measured(song->id);
        }
        // A path that the library does not list still plays, with a gain of 1.
        const float gain = song ? app.music_library->gain(*song) : 1.0f;
        audio.bgm.play_file(audio, preview.path, kPreviewTune, true, 1, true, gain);
    } else if (preview.track < 0) {
        audio.bgm.stop(audio);
    } else if (app.vfs) {
        // The mark keeps a preview's number apart from a plain track number: track 5 is passed as
        // 0x1005.
        audio.bgm.play_if_different(audio, *app.vfs, kPreviewTune, preview.track | kPreviewTrack,
                                    true, 1);
    }
}

void MenuHost::play_music(App& app, const std::string& name) {
    if (!app.audio) {
        return;
    }
    // An empty name is a request for silence, not a failure, so it logs nothing.
    if (name.empty() || !menu_bgm_on(app)) {
        app.audio->stop_music();
        return;
    }
    if (!app.vfs || !app.audio->play_sequence(*app.vfs, name, kMusicLevel)) {
        log_message(LogLevel::warning, "zv3menu: no sequence %s", name.c_str());
    }
}

void MenuHost::restart_music(App& app) const {
    if (!app.audio) {
        return;
    }
    if (!menu_bgm_on(app)) {
        app.audio->stop_music();
        return;
    }
    // The tune starts only if nothing is playing it already, be it the sequencer or a file in its
    // place. Without both tests, a call during the music would send it back to its beginning.
    const bool replaced = app.audio->file_sequence.load() >= 0;
    if (!menu_music_.empty() && !app.audio->sequencer.running() && !replaced && app.vfs) {
        app.audio->play_sequence(*app.vfs, menu_music_, kMusicLevel);
    }
}

void MenuHost::follow_movie(App& app, bool movie_playing) {
    const menu::flow::WidgetViews& views = menu::flow::zv_mode_widget_views();
    // The hook may be unset, so it is tested before the call; without one the last argument is
    // false.
    movie_rest_.follow(app, movie_playing, views && views());
}

void MenuHost::start_game(const Parts& parts, const GameRequest& request) {
    const std::string line = start_line(request);
    log_message(LogLevel::info, "zv3menu: %s", line.c_str());
    movie_rest_.wake(parts.app);
    parts.messages.add(line, MenuMessages::kRaceStartFrames);
    // Comes before settle_gpu(), so that what the hook gives up has been let go when the device
    // settles.
    if (const auto& release = menu::flow::zv_mode_widget_release(); release) {
        release(parts.app);
    }
    settle_gpu(parts.app);
    menu::flow::LoadingPicture& loading = menu::flow::race_loading_picture();
    // Filled before hand_over() and emptied after it, so it holds the menus' picture only while
    // the game is being started. The transition is read before stop_transition() ends it.
    loading.picture = parts.picture.picture();
    loading.transition = parts.picture.transition();
    parts.picture.stop_transition();
    hand_over(parts, request);
    loading = {};
}

void MenuHost::hand_over(const Parts& parts, const GameRequest& request) {
    if (request.kind == GameRequest::Kind::movie) {
        // Cleared here because the movie screen only ever sets it to true. That screen writes
        // through a pointer to this member, so the host has to outlive it.
        movie_skipped_ = false;
        result_after_movie_ = parts.flow.attract();
        play_movie(parts.app, request.course, {}, {.skipped = &movie_skipped_});
        waiting_ = true;
        return;
    }
    const menu::flow::GameRequestHandler& handler = menu::flow::game_request_handler();
    // A registered handler has the whole say: when it refuses, the race screen below is not tried.
    if (handler) {
        if (handler(request, parts.app)) {
            waiting_ = true;
            return;
        }
        // A handler that refuses a game leaves the menus where they are.
        log_message(LogLevel::warning, "zv3menu: no game for %s", request.action.c_str());
        parts.flow.game_finished();
        return;
    }
    if (const ScreenEntry* race = find_screen("race"); race && race->factory) {
        parts.app.push(race->factory());
        waiting_ = true;
        return;
    }
    // Nothing can run the game, so the flow is told at once, and `waiting_` stays false because no
    // return will follow.
    parts.flow.game_finished();
}

// One line at each return, so that a session's log shows whether memory comes back after a game.
void MenuHost::log_back_from_game() {
    ++games_returned_;
    log_message(LogLevel::info,
                "zv3menu: back from game %d, resident memory %.1f MB, heap in use %.1f MB",
                games_returned_, megabytes(resident_bytes()), megabytes(heap_in_use_bytes()));
}

// To be called when the menus have control again: a set `waiting_` is taken to mean that the
// game's screen has closed, and nothing else is checked. It returns true once for each game.
bool MenuHost::game_returned(App& app, menu::flow::GameFlow& flow) {
    if (!waiting_) {
        return false;
    }
    waiting_ = false;
    // Only an attract movie that ran without being skipped posts a result, and it does so before
    // game_finished(), so that the result is there when the flow resumes.
    if (result_after_movie_ && !movie_skipped_) {
        menu::flow::GameResult result;
        result.action = "movie";
        result.finished = true;
        menu::flow::post_game_result(std::move(result));
    }
    result_after_movie_ = false;
    flow.game_finished();
    // The game's screen is gone by now. What it freed goes back to the system, rather than staying
    // in the allocator's arenas, which otherwise hold more after every race.
    settle_gpu(app);
    // Stands between the settling and the log line, so that the figures logged show what remains
    // after both.
    return_free_heap();
    log_back_from_game();
    return true;
}

}  // namespace trov::menu::screens
