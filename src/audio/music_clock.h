#pragma once

#include <cstdint>

namespace trov {

/// How far a piece of music has played by the game's clock, for when the device's playback cannot
/// say: counted from the piece's start, and standing still while the music is paused. A pause
/// outlasts the piece, as the device's does. Main thread only.
class MusicClock {
public:
    /// A new piece, from 0.
    void start(std::uint64_t now_ns);
    void stop();
    void set_paused(bool paused, std::uint64_t now_ns);
    /// 0 while no piece plays.
    double seconds(std::uint64_t now_ns) const;

private:
    std::uint64_t running_since(std::uint64_t now_ns) const;

    bool started = false;
    bool paused = false;
    /// Played before the last resume.
    std::uint64_t banked_ns = 0;
    /// When the piece last started or resumed.
    std::uint64_t since_ns = 0;
};

}  // namespace trov
