#pragma once

#include <cstdint>

#include "core/maths/random.h"

namespace trov::race {

class MusicMarkers;

/// When the avant-garde replay direction cuts: on the markers of the playing music, or on a
/// countdown without them. The race screen steps it at 60 Hz. Main thread only.
struct CutClock {
    enum Request : std::int32_t { none, timer, second_marker, third_marker, music_cut };

    std::int32_t request = timer;
    float shot_length = 4.0f;  ///< Seconds.
    std::int32_t frames = 60;  ///< The countdown.
    float level = 0;           ///< 0..1
    float music_cuts = 0;      ///< 0..1; on from 0.5.
    bool follow_marker1 = false;
    bool follow_marker2 = true;
    bool marker1_armed = false;
    bool marker2_random = false;
    bool marker_flag = true;

    void setup(float level, float music_cuts);
    void reset(float level, float music_cuts);
    void step_level(int step);
    /// Whether the switch crossed from off to on or back.
    bool step_music_cuts(int step);

    /// `markers` may be null: no music plays.
    float update_shot_length(const MusicMarkers* markers, int mode);
    void update_request(const MusicMarkers* markers, int mode, bool hold, GameRandom& rng);

    /// Seconds until list `i`'s next marker; the largest float without one.
    static float interval(const MusicMarkers* markers, int i);
    static bool event(const MusicMarkers* markers, int i);

private:
    bool music_cuts_on(int mode) const;
    /// The timer's count to its cut, which stands while the music's beats set the cuts.
    void count_down(const MusicMarkers* markers, bool music);
    /// The markers that arm, disarm and randomise the later ones' cuts, and set the flag.
    void take_switches(const MusicMarkers* markers, GameRandom& rng);
    /// The cuts that the third, first and second markers ask for.
    void take_marker_cuts(const MusicMarkers* markers, GameRandom& rng);
};

}  // namespace trov::race
