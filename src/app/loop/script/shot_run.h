#pragma once

#include <optional>
#include <string>

namespace trov {

/// Which frames a --shot run saves, and under which names.
struct ShotRun {
    int first_frame = 30;
    int count = 1;
    bool with_gamma = false;  ///< pictures show the gamma correction

    static ShotRun from_environment();

    /// Nothing for a frame that is not saved.
    std::optional<std::string> picture_path(const std::string& shot_path, int frame) const;
    bool is_last(int frame) const;
};

}  // namespace trov
