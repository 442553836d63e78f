#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "audio/race_music/music_director.h"

namespace trov::sim::exact {
class ExactRace;
}

namespace trov::race {
class RaceField;
}

namespace trov::race_screen {

/// What the race music is told about a run, frame by frame.
struct MusicRun {
    // Switches.
    bool race_bgm = true;
    bool menu_bgm = true;
    bool preset_music = true;  ///< The developer preset's `music` item.
    /// The replay options in force (the attract demonstration's during one): music, and mode.
    bool replay_music = true;
    std::int32_t replay_mode = 0;

    // What runs.
    bool replay_playing = false;
    bool demo_playing = false;
    bool attract_demo = false;
    bool career_preview = false;
    bool split_screen = false;
    bool licence = false;  ///< The run has a licence event.
    bool licence_style = false;
    bool go_timing = false;
    bool paused = false;
    bool quick_menu_open = false;
    bool prerace_mode = false;
    bool has_songs = false;

    // The start.
    bool has_field = false;
    double field_race_time = 0;  ///< Seconds; negative before the start.
    std::int32_t field_start_kind = 0;
    bool rolling_start = false;
    std::int32_t event_start_kind = 0;
    float event_start_speed = 0;
    bool event_race = false;
    double countdown = 0;
    bool has_track = false;
    bool lap_started = false;

    // The finish.
    bool finished = false;
    bool second_finished = false;
    double after_finish_time = 0;
    /// Player one's pod-race disqualification clock; negative while not disqualified.
    double pod_timer = -1;
    /// During a replay of an event race: by car, the player first, whether it has finished; and
    /// the followed car in that numbering.
    std::vector<bool> cars_finished;
    std::int32_t followed = 0;

    // A licence test.
    std::int32_t licence_state = 0;  ///< 0 running, 1 finished, 2 failed.
    std::int32_t prize_medal = -1;
    double licence_end_time = -1;
    bool licence_fail_shown = false;
    double race_clock = 0;
    /// The demonstration's exact race while a watched licence test plays one.
    const sim::exact::ExactRace* demo_race = nullptr;
};

/// The run's class for the music.
enum class MusicRunClass : std::uint8_t {
    race,
    split_race,
    licence,
    demonstration,
    watched_licence
};

MusicRunClass music_run_class(const MusicRun& run);

/// The cues of one frame. `finish_cue` follows the followed car's finish during a replay.
race::MusicCues music_cues(const MusicRun& run, race::FinishCue& finish_cue);

/// Into `finished`, over what it held: by car, the player first and then each opponent, whether
/// the field's standings have it finished.
void cars_finished(const race::RaceField& field, std::vector<bool>& finished);

/// How a watched licence test's demonstration ended: whether its car has finished, and whether it
/// then won no medal.
struct WatchedLicenceEnd {
    bool done = false;
    bool no_medal = false;
};
WatchedLicenceEnd watched_licence_end(const sim::exact::ExactRace* race);

/// Which way a song skip goes this frame from the pads' and the keys' song buttons.
struct SongButtons {
    std::int32_t pad_press = 0;  ///< Player one's, else player two's: 1 next, -1 previous, 0.
    std::int32_t pad_hold = 0;
    bool next_pressed = false;
    bool previous_pressed = false;
    bool next_held = false;
    bool previous_held = false;
};
struct SongSkip {
    std::int32_t press = 0;
    std::int32_t hold = 0;
};
SongSkip song_skip_of(const SongButtons& buttons);

}  // namespace trov::race_screen
