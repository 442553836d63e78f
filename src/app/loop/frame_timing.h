#pragma once

#include <cstdint>

namespace trov {

/// The rate at which to draw. Limits are met at whole divisors of the display's refresh rate.
struct FrameLimit {
    double rate = 0;    ///< frames a second; 0 follows the display
    int refreshes = 1;  ///< refreshes to a frame under the 60-frames limit
    bool capped = false;

    /// A refresh rate or cap of 0 stands for none.
    static FrameLimit of(double refresh_hz, bool limit_60fps, double cap);
};

/// The frame rate over the last half second.
class FpsCounter {
public:
    void count(double frame_seconds);
    double fps() const { return fps_; }

private:
    int frames_ = 0;
    double seconds_ = 0;
    double fps_ = 0;
};

/// When the parts of a frame began and ended, in SDL's nanoseconds.
struct FrameMarks {
    std::uint64_t previous_end = 0;
    std::uint64_t update_start = 0;
    std::uint64_t update_end = 0;
    std::uint64_t render_start = 0;
    std::uint64_t render_end = 0;

    /// Logs where the time went when the frame took longer than TROV_HITCH milliseconds.
    void log_hitch(int frame, std::uint64_t now) const;
};

double milliseconds_between(std::uint64_t from_ns, std::uint64_t to_ns);

}  // namespace trov
