/*
 * Reads from the environment which run of consecutive frames to save, and numbers their pictures
 * from 0.
 */
#include "app/loop/script/shot_run.h"

#include <algorithm>

#include "core/files/paths.h"
#include "core/process/environment.h"
#include "core/text/strings.h"

namespace trov {

ShotRun ShotRun::from_environment() {
    ShotRun run;
    if (const std::string first = env("TROV_SHOT_FRAME").value_or(""); !first.empty()) {
        // Frames count from 1; a run that waited for an earlier one would never end.
        run.first_frame = std::max(leading_int(first), 1);
    }
    // At least one picture, so that the frame `is_last` picks is also one that is saved.
    run.count = std::max(env_int("TROV_SHOT_COUNT", 1), 1);
    run.with_gamma = env("TROV_SHOT_GAMMA").value_or("").starts_with('1');
    return run;
}

std::optional<std::string> ShotRun::picture_path(const std::string& shot_path, int frame) const {
    const int index = frame - first_frame;
    if (index < 0 || index >= count) {
        return std::nullopt;
    }
    // With `first_frame` 30 and `count` 3, frames 30 to 32 get "-0", "-1" and "-2".
    return count == 1 ? shot_path : path_with_suffix(shot_path, strprintf("-%d", index));
}

bool ShotRun::is_last(int frame) const {
    return frame - first_frame == count - 1;
}

}  // namespace trov
