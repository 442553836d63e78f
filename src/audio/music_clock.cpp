/*
 * Counts played time as a bank of finished stretches plus the one running since the last start or
 * resume, from clock readings that the caller passes in.
 */
#include "audio/music_clock.h"

namespace trov {

// `paused` is left alone, so a piece started during a pause stays at 0 until the resume.
void MusicClock::start(std::uint64_t now_ns) {
    started = true;
    banked_ns = 0;
    since_ns = now_ns;
}

void MusicClock::stop() {
    started = false;
    banked_ns = 0;
}

void MusicClock::set_paused(bool pause, std::uint64_t now_ns) {
    if (pause == paused) {
        return;
    }
    if (pause) {
        banked_ns += running_since(now_ns);
    } else {
        since_ns = now_ns;
    }
    paused = pause;
}

double MusicClock::seconds(std::uint64_t now_ns) const {
    if (!started) {
        return 0.0;
    }
    const std::uint64_t played = paused ? banked_ns : banked_ns + running_since(now_ns);
    return static_cast<double>(played) / 1e9;
}

std::uint64_t MusicClock::running_since(std::uint64_t now_ns) const {
    return now_ns > since_ns ? now_ns - since_ns : 0;
}

}  // namespace trov
