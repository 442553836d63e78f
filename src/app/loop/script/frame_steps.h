#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trov {

/// The steps of a scripted run's input, split by ';', handed out frame by frame. "wait:n" makes
/// the next step come n frames later; every other step goes to the script that owns the list.
/// Counting frames rather than time, a script does the same on a busy machine as on an idle one.
class FrameSteps {
public:
    explicit FrameSteps(std::string_view text = {});

    /// This frame's steps, up to the next wait; the waits themselves are not among them.
    std::vector<std::string> this_frame();

private:
    std::vector<std::string> steps_;
    std::size_t next_ = 0;
    int wait_ = 0;
};

}  // namespace trov
