/*
 * Turns the times of the music's markers, or a countdown when no marker is near, into one cut
 * request a step and an estimate of the shot's length. Some markers only set flags, which last
 * between steps and decide what later first and second markers do. The avant-garde mode keeps
 * those flags up to date but takes its cuts straight from a single list.
 */
#include "race/camera/direction/cut_clock.h"

#include <algorithm>

#include "audio/race_music/music_markers.h"

namespace trov::race {
namespace {

constexpr int kAvantGarde = 1;
constexpr float kUsable = 80;  ///< Seconds; a longer interval is no beat to cut on.
constexpr int kHeldFrames = 120;
constexpr int kLists = static_cast<int>(sound::kMarkerLists);

float sign_of(int step) {
    return step <= 0 ? -1.0f : 1.0f;
}

}  // namespace

float CutClock::interval(const MusicMarkers* markers, int i) {
    return markers && i >= 0 && i < kLists ? markers->until[i] : MusicMarkers::kNever;
}

bool CutClock::event(const MusicMarkers* markers, int i) {
    return markers && i >= 0 && i < kLists && markers->fired[i];
}

void CutClock::setup(float level_, float music_cuts_) {
    *this = {};
    reset(level_, music_cuts_);
}

void CutClock::reset(float level_, float music_cuts_) {
    // The timer's cut comes on the 61st counted step: 60 steps bring the count to 0 and the next
    // one finds it there.
    frames = 60;
    level = std::clamp(level_, 0.0f, 1.0f);
    music_cuts = std::clamp(music_cuts_, 0.0f, 1.0f);
}

void CutClock::step_level(int step) {
    level = std::clamp(level + 0.1f * sign_of(step), 0.0f, 1.0f);
}

bool CutClock::step_music_cuts(int step) {
    const bool was_on = music_cuts >= 0.5f;
    // The step is wider than the range, so one step lands on an end: 0.4 goes up to 1 and 1 down
    // to 0. A step of 0 counts as down.
    music_cuts = std::clamp(music_cuts + 1.1f * sign_of(step), 0.0f, 1.0f);
    return was_on != (music_cuts >= 0.5f);
}

bool CutClock::music_cuts_on(int mode) const {
    return mode == kAvantGarde && music_cuts >= 0.5f;
}

float CutClock::update_shot_length(const MusicMarkers* markers, int mode) {
    float length = interval(markers, 3);
    if (mode == kAvantGarde) {
        length = interval(markers, music_cuts >= 0.5f ? 4 : 3);
    } else {
        if (follow_marker2) {
            length = interval(markers, 2);
        }
        if (follow_marker1) {
            length = interval(markers, 1);
        }
    }
    // Without a next marker the interval is the largest float, so it fails here too and the
    // countdown gives the length: 120 frames are 2 seconds.
    if (!markers || length > kUsable) {
        length = static_cast<float>(frames) / 60;
    }
    shot_length = length;
    return length;
}

void CutClock::update_request(const MusicMarkers* markers, int mode, bool hold, GameRandom& rng) {
    // Drawn before any return, so the sequence moves on by at least one a step, with or without
    // music.
    rng.next();
    request = none;
    // Refilled before the count, so the timer cannot run out while the hold lasts.
    if (hold) {
        frames = kHeldFrames;
    }
    const bool music = music_cuts_on(mode);
    count_down(markers, music);
    if (!markers) {
        return;
    }
    // The switches go first, so a marker that arms the first list also acts on a first marker of
    // the same step.
    take_switches(markers, rng);
    if (mode == kAvantGarde) {
        if (music ? event(markers, 4) : event(markers, 3)) {
            request = music ? music_cut : third_marker;
        }
        return;
    }
    take_marker_cuts(markers, rng);
}

void CutClock::count_down(const MusicMarkers* markers, bool music) {
    const bool beats =
        markers && (music ? interval(markers, 4) < kUsable
                          : interval(markers, 2) < kUsable || interval(markers, 3) < kUsable);
    if (beats) {
        return;
    }
    const int before = frames--;
    if (before <= 0) {
        request = timer;
        frames = kHeldFrames;
    }
}

void CutClock::take_switches(const MusicMarkers* markers, GameRandom& rng) {
    if (event(markers, 4)) {
        marker1_armed = marker2_random = false;
    }
    if (event(markers, 5)) {
        marker1_armed = false;
        marker2_random = true;
    }
    if (event(markers, 6)) {
        marker2_random = false;
        rng.rand01();
        marker1_armed = true;
    }
    if (event(markers, 7)) {
        marker2_random = true;
        rng.rand01();
        marker1_armed = true;
    }
    if (event(markers, 8)) {
        marker_flag = true;
    }
    if (event(markers, 9)) {
        marker_flag = false;
    }
}

void CutClock::take_marker_cuts(const MusicMarkers* markers, GameRandom& rng) {
    if (event(markers, 3)) {
        request = third_marker;
    }
    if (event(markers, 1)) {
        follow_marker1 = false;
        if (marker1_armed) {
            request = timer;
            follow_marker1 = true;
        }
    }
    // The flag left by the previous second marker decides this cut; only then is it set for the
    // next one, which the random switch skips about half the time. A request made here replaces
    // one made above.
    if (event(markers, 2)) {
        if (follow_marker2) {
            request = second_marker;
        }
        follow_marker2 = true;
        if (marker2_random && rng.rand01() < 0.5f) {
            follow_marker2 = false;
        }
    }
}

}  // namespace trov::race
