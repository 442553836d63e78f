/*
 * Feeds the race's state into music playback and plays the countdown sounds. load_music works out
 * whether the race has music and sets up the playlist, the custom songs and the first song from
 * the options; music_run copies the race_bgm flag it sets, so it has to come before update_music.
 * update_music hands a fresh music_run snapshot to music_feed. countdown_sounds works apart from
 * these and keeps countdown_shown between calls to notice when the number changes.
 */
#include <cmath>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "audio/library/custom_song.h"
#include "audio/library/music_library.h"
#include "core/log.h"
#include "disc/vfs.h"
#include "menu/flow/game_options.h"
#include "race/screen/race_screen.h"
#include "race/track/race_track.h"

namespace trov::race_screen {
namespace {

/// A game option is on unless it says exactly "off".
bool option_on(const App& app, std::string_view key) {
    return menu::flow::option_value(&app.config, key) != "off";
}

}  // namespace

void RaceScreen::load_music(App& app) {
    // Set before the check for audio and vfs, so music_run reports the right value even when no
    // playlist can be loaded.
    race_bgm = launch.preset.music && option_on(app, "race_bgm");
    if (!app.audio || !app.vfs) {
        return;
    }
    music.load_playlist(*app.audio, *app.vfs, app.config.get("options", "music_playlist"));
    const std::string source = app.config.get("options", "music_source").value_or("");
    // Shuffle is the default: a missing option or any text but "order" gives it.
    const bool shuffle = app.config.get("options", "music_mix").value_or("shuffle") != "order";
    music.set_custom(app.music_library.get(), race::parse_music_source(source), shuffle);
    if (app.config.get("music", "next_race").value_or("") == "same") {
        music.set_first_song(app.config.get("music", "race_song").value_or(""));
    }
}

MusicRun RaceScreen::music_run() const {
    MusicRun facts;
    facts.race_bgm = race_bgm;
    facts.preset_music = launch.preset.music;
    facts.replay_playing = mode.replay_playing;
    facts.demo_playing = mode.demo_playing;
    facts.attract_demo = mode.attract_demo;
    facts.career_preview = mode.career_preview;
    facts.split_screen = launch.split_screen;
    facts.licence = !launch.license_event.empty();
    facts.go_timing = launch.go_timing;
    facts.paused = mode.paused;
    facts.quick_menu_open = mode.quick_menu_open;
    facts.prerace_mode = quick_menus.prerace_mode;
    facts.has_field = run.field != nullptr;
    // With no active field, field_race_time keeps the default that MusicRun gives it.
    if (const race::RaceField* running = run.active_field()) {
        facts.field_race_time = running->race_time();
    }
    facts.field_start_kind = run.start_kind;
    facts.rolling_start = run.rolling_start;
    facts.event_start_kind = launch.event_start.type;
    facts.event_start_speed = launch.event_start.start_value;
    facts.event_race = run.event_race;
    facts.countdown = run.countdown;
    facts.has_track = run.track != nullptr;
    facts.lap_started = run.track && run.track->lap_started();
    facts.finished = run.finished;
    facts.after_finish_time = run.after_finish_time;
    facts.race_clock = run.race_clock;
    return facts;
}

void RaceScreen::update_music(App& app, double dt) {
    if (!app.audio || !app.vfs) {
        return;
    }
    music_feed.music_cues(app, music, music_run(), !(mode.demo_playing || mode.attract_demo));
    music_feed.song_controls(app, music, dt, mode.paused);
    music_feed.count_down(dt);
}

void RaceScreen::countdown_sounds(App& app) {
    const race::RaceField* running = run.active_field();
    if (!app.audio || !running || mode.replay_playing || mode.menu_backdrop) {
        return;
    }
    const double race_time = running->race_time();
    int number = 0;
    if (run.rolling_start) {
        // A rolling start counts no numbers: 4 is held silently until 5, then 0 follows it and
        // plays "count_s".
        number = race_time < 5 ? 4 : 0;
    } else if (race_time < 0) {
        // Rounding up makes -2.3 show 3 and -0.4 show 1; at 0 the number is 0.
        number = static_cast<int>(std::ceil(-race_time));
    }
    if (number != countdown_shown && number <= 3) {
        if (number >= 1) {
            sounds.race_sfx.play(app.audio->mixer, "count_d");
        } else if (countdown_shown >= 1) {
            sounds.race_sfx.play(app.audio->mixer, "count_s");
        }
    }
    // Stored even when nothing was played, as a 4 is: the start sound needs an earlier number of
    // at least 1.
    countdown_shown = number;
}

}  // namespace trov::race_screen
