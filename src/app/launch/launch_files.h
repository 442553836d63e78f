#pragma once

#include <string>
#include <vector>

#include "app/launch/launch_options.h"

// The host files that one start of the game names: what it reads (the disc, a career save, a mod
// archive or texture pack to install) and what its switches have it write (the --shot pictures,
// 3D captures, the race trace). None of the second may be one of the first, or the run would
// replace the player's disc or save with a picture. Main thread, at start-up.

namespace trov {

struct LaunchFiles {
    std::vector<std::string> reads;
    /// The files that the run writes; for numbered pictures, those of their names that exist.
    std::vector<std::string> writes;
};

/// `disc` is the disc the run opens: the one the command line names, or the one remembered. The
/// switches are read from the environment, where "--env" has put them.
LaunchFiles launch_files(const LaunchOptions& options, const std::string& disc);

}  // namespace trov
