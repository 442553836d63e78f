#include <algorithm>
#include <utility>
#include <vector>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "audio/library/custom_song.h"
#include "audio/library/music_library.h"
#include "audio/library/music_settings.h"
#include "core/config/audio_keys.h"
#include "core/config/options_keys.h"
#include "core/log/log.h"
#include "disc/vfs.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/menus/menu_stack.h"
#include "race/screen/menus/quick_menus.h"
#include "race/screen/menus/song_box.h"
#include "race/screen/replays/replay_direction.h"
#include "race/screen/runs/pod_race.h"
#include "race/screen/runs/solo_runs.h"
#include "race/screen/sounds/countdown_beeps.h"
#include "race/screen/sounds/race_audio.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/screen/world/race_options.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"

namespace trov::race_screen {

void RaceAudio::load_music(App& app) {
    if (!app.audio || !app.vfs) {
        return;
    }
    music.load_playlist(*app.audio, *app.vfs, app.config.get(config::options::music_playlist));
    // The race writes them as the songs change.
    app.config.reserve_value(config::options::music_playlist,
                             race::RacePlaylist::largest_text(race::kDiscPlaylistCapacity));
    app.config.reserve_value(config::music::race_song, race::PlayedSong::kLongestText);
    const std::string source = app.config.get_or(config::options::music_source);
    const bool shuffle = app.config.get_or(config::options::music_mix) != "order";
    music.set_custom(app.music_library.get(), race::parse_music_source(source), shuffle);
    if (race::next_race_same_song(app.config)) {
        music.set_first_song(app.config.get_or(config::music::race_song));
    }
}

void RaceAudio::take_music_run(const AudioRun& race, MusicRun& facts) const {
    const Run& run = race.run;
    const Launch& launch = race.launch;
    const RunMode& mode = race.mode;
    const ReplayDirection& direction = race.cameras.direction();
    // Every fact starts over but the finished cars, whose list keeps its room.
    std::vector<bool> finished = std::move(facts.cars_finished);
    facts = {};
    facts.cars_finished = std::move(finished);
    facts.cars_finished.clear();
    facts.race_bgm = race.options.race_bgm;
    facts.menu_bgm = race.options.menu_bgm;
    facts.preset_music = launch.plan.music;
    const race::ReplaySettings& watching = direction.effective(mode.attract_demo());
    facts.replay_music = watching.bgm;
    facts.replay_mode = watching.mode;
    facts.replay_playing = mode.replay_playing();
    facts.demo_playing = mode.demo_playing();
    facts.attract_demo = mode.attract_demo();
    facts.career_preview = mode.career_preview();
    facts.split_screen = launch.split_screen;
    facts.licence = !launch.license_event.empty();
    facts.licence_style = run.licence_style();
    facts.go_timing = launch.go_timing;
    facts.paused = mode.paused();
    facts.quick_menu_open = race.menus.quick.is_open();
    facts.prerace_mode = race.menus.quick.prerace_mode();
    facts.has_field = run.field() != nullptr;
    if (const race::RaceField* running = run.active_field()) {
        facts.field_race_time = running->race_time();
    }
    facts.field_start_kind = run.terms().start_kind;
    facts.rolling_start = run.terms().rolling_start;
    facts.event_start_kind = launch.event_start.type;
    facts.event_start_speed = launch.event_start.start_value;
    facts.event_race = run.terms().event_race;
    // From the field itself: the run's own copy is only brought up to date by the next tick.
    facts.countdown = std::max(run.time_to_start(), 0.0);
    facts.has_track = run.track() != nullptr;
    facts.lap_started = run.track() && run.track()->lap_started();
    facts.finished = run.finished();
    facts.second_finished = run.has_second() && run.field()->second().finish() >= 0;
    facts.after_finish_time = run.tally().after_finish_time();
    facts.pod_timer = race.pods.sit_timer(0);
    facts.race_clock = run.race_clock();
    if (mode.replay_playing() && run.field() && !launch.split_screen) {
        cars_finished(*run.field(), facts.cars_finished);
        facts.followed = direction.followed_car + 1;
    }
    facts.licence_state = static_cast<std::int32_t>(race.solo.license_run().state);
    facts.prize_medal = race.solo.prize_medal();
    facts.licence_end_time = race.solo.licence_end_time();
    facts.licence_fail_shown = race.solo.licence_fail_shown();
    if (mode.demo_playing() && run.active_field()) {
        facts.demo_race = race::exact_race_of(*run.active_field());
    }
}

void RaceAudio::update_music(App& app, double dt) {
    const AudioRun& race = race_;
    music_feed.count_down(dt);
    if (app.vfs) {
        const bool stores_song = !(race.mode.demo_playing() || race.mode.attract_demo());
        take_music_run(race, music_run_);
        music_feed.music_cues(app, music, music_run_, stores_song);
    }
    music_feed.song_controls(app, music, dt, race.mode.paused());
}

void RaceAudio::skip_song(App& app, int direction, bool paused) {
    music_feed.skip_song(app, music, direction, paused);
}

void RaceAudio::draw_song(Ui& ui, App* app, bool hints, float min_y, bool force) {
    music_feed.place_song_box(std::nullopt);
    if (!app || !app->audio || !(force || app->folders.show_song())) {
        return;
    }
    const std::optional<race::RaceMusic::NowPlaying> song = music.now_playing(*app->audio);
    if (!song) {
        return;
    }
    music_feed.place_song_box(
        race_screen::draw_song(ui, {song->title, song->artist}, hints, min_y));
}

void RaceAudio::countdown_sounds(App& app, const AudioRun& race) {
    const Run& run = race.run;
    // A solo run counts down on its own clock, which mirrors its field's time before the start.
    const double to_start = run.time_to_start();
    const bool counting = run.field() || to_start > 0 || countdown_shown_ > 0;
    if (!app.audio || !counting || race.mode.replay_playing() || race.mode.menu_backdrop()) {
        return;
    }
    double race_time = run.race_clock() + 1;
    if (run.field()) {
        race_time = run.field()->race_time();
    } else if (to_start > 0) {
        race_time = -to_start;
    }
    const std::int32_t number = countdown_number(race_time, run.terms().rolling_start);
    const std::string_view sound = countdown_sound(countdown_shown_, number);
    if (!sound.empty()) {
        sounds.race_sfx.play(app.audio->mixer, sound);
    }
    countdown_shown_ = number;
}

}  // namespace trov::race_screen
