#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace trov {

/// How often the application makes a frame: SDL's callback rate from the display's refresh rate,
/// the 60-frames limit and a screen's cap; a windowless run's own pace (`--pace`); and no limit at
/// all while a video is recorded. Owned by `App`; main thread only.
class FramePacing {
public:
    /// The cap that a screen asks for, frames a second; 0 for none.
    double cap() const { return cap_; }
    /// A new cap; true when it changed, and the limit is then to be applied again.
    bool set_cap(double fps);
    /// The cap as the display can meet it; 0 for none.
    double rate_cap() const;

    /// Sets SDL's callback rate from the display, the limit and the cap. A windowless or unpaced
    /// run keeps its own.
    void apply(SDL_Window* window, bool limit_60fps, bool windowless);
    /// The same from no limit, so that an old cap cannot outlast its end on a display of unknown
    /// rate.
    void reapply(SDL_Window* window, bool limit_60fps, bool windowless);

    bool unpaced() const { return unpaced_; }
    /// Frames run as fast as they can (true), or the limit comes back; the caller sets vsync.
    void set_unpaced(bool on, SDL_Window* window, bool limit_60fps, bool windowless);

    /// A windowless run's frames a second from the command line.
    void take_pace(const std::vector<std::string>& args, SDL_Window* window);
    /// Waits out the rest of a windowless frame; a frame that ran late is not caught up.
    void wait_for_frame();

private:
    /// SDL calls `iterate` that many times a second, or at the display's pace for 0.
    void set_callback_rate(double rate);

    double cap_ = 0;
    bool unpaced_ = false;
    double callback_rate_ = 0;  ///< SDL's callback rate; 0 for unset, -1 to have it set again
    std::uint64_t windowless_frame_ns_ = 0;
    std::uint64_t next_frame_ns_ = 0;
};

}  // namespace trov
