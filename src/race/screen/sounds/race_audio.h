#pragma once

#include <cstdint>

#include "audio/race_music/race_music.h"
#include "core/bytes/bytes.h"
#include "race/screen/sounds/music_feed.h"
#include "race/screen/sounds/race_sounds.h"

namespace trov {
class App;
class Ui;
}  // namespace trov

namespace trov::data {
class CarDatabase;
}

namespace trov::race {
struct CarSetup;
}

namespace trov::sim {
struct VehicleState;
}

namespace trov::test {
struct AudioStage;
}

namespace trov::race_screen {

class Launch;
class PodRace;
class Run;
class SoloRuns;
struct Cameras;
class MenuStack;
struct RaceOptions;
class RunMode;

/// What the race's sounds and music read of the race.
struct AudioRun {
    const Run& run;
    const Launch& launch;
    const RunMode& mode;
    const Cameras& cameras;
    const RaceOptions& options;
    const MenuStack& menus;
    const SoloRuns& solo;
    const PodRace& pods;
    const data::CarDatabase& database;
    const race::CarSetup& player_setup;
};

/// The race's sounds and music: every car's voices, the course's ambience and reverb, the
/// countdown's beeps, the race songs with their cues and the song controls with the now-playing
/// box. Owned by the race screen and called on the main thread; without an audio engine it stays
/// silent.
class RaceAudio {
public:
    /// The sounds and music of the race that `race` names, which outlives them.
    explicit RaceAudio(const AudioRun& race) : race_(race) {}

    /// Where each car is heard from this frame.
    SoundScene sound_scene(App& app) const;

    /// A new course is silent until its ambience is loaded.
    void forget_course_ambience() { sounds.forget_course_ambience(); }
    /// The course's ambience emitters, from the course file's section. Throws FormatError for a
    /// course file that cannot be read.
    void load_course_ambience(const Run& run, const Bytes& course);
    /// The effects bank, the reverb and the players' cars of a race that starts.
    void begin_race(App& app);
    /// The players' engine sounds; `force` loads them again for a new car.
    void load_engines(App& app, bool force);
    void load_opponent_sounds(App& app);

    /// Once a drawn frame: the cars and the course's ambience.
    void update_frame(App& app, double dt);
    /// Once a tick, before the race's step is read: the cars' wind, whine and turbo.
    void step_extra(App& app);
    /// Once a tick, after it: the tyres, the countdown and the reverb of the road.
    void tick(App& app, const sim::VehicleState& player_state);
    /// Every voice and the pads' rumble stop.
    void silence(App& app);
    /// The race music stops.
    void stop_music(App& app);
    /// A new run counts down again from the start.
    void reset_countdown() { countdown_shown_ = 0; }

    /// The playlist, the player's music and the song to start with, from the configuration.
    void load_music(App& app);
    /// Once a drawn frame of a running race: the song box's clock, the cues and the song keys.
    void update_music(App& app, double dt);
    /// Skips by `direction` (1 next, -1 previous) and shows the song's box unless paused.
    void skip_song(App& app, int direction, bool paused);
    /// The now-playing box, with the skip hints where asked; `force` shows it whatever the option.
    void draw_song(Ui& ui, App* app, bool hints, float min_y, bool force);

    RaceSounds sounds;
    race::RaceMusic music;
    MusicFeed music_feed;

private:
    /// Tests count down without a mixer to beep through.
    friend struct trov::test::AudioStage;

    AudioRun race_;

    AmbienceScene ambience_scene(const AudioRun& race) const;
    /// The run's facts for the music, written over the last frame's.
    void take_music_run(const AudioRun& race, MusicRun& facts) const;
    void countdown_sounds(App& app, const AudioRun& race);

    std::int32_t countdown_shown_ = 0;  ///< The countdown number last beeped.
    /// What the music was last told of the run, reused so that a frame allocates nothing.
    MusicRun music_run_;
};

}  // namespace trov::race_screen
