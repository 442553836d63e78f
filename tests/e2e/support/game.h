#pragma once

#include <memory>
#include <utility>

#include "core/color/color.h"
#include "core/documents/ini.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov::test {

/// A picture that the game saved.
struct Shot : video::PngImage {
    /// The pixel at a point of the 640 by 360 canvas.
    Color at(float x, float y) const;
};

/// Runs the real `trov` with a user data folder of its own, which lasts from run to run.
class Game {
public:
    using Arguments = std::vector<std::string>;
    using Variables = std::map<std::string, std::string>;

    /// Every run gets these variables, and those given to it.
    explicit Game(Variables variables = {}) : variables_(std::move(variables)) {}
    /// For runs that need no display, and so have no 3D.
    static Game without_display() { return Game(Variables{{"SDL_VIDEO_DRIVER", "dummy"}}); }

    ProcessResult run(Arguments args, Variables variables = {}) const;
    /// Starts a run in the background. Like `run`, a run that never ends is killed in the end.
    std::unique_ptr<Process> start(Arguments args, Variables variables = {}) const;
    /// Runs unpaced with --shot. Throws, with the log, when the run ends with another status than
    /// `status` (1: a run that could not do what it was asked) or no picture comes of it.
    Shot shot(Arguments args, Variables variables = {}, int status = 0) const;

    std::string log() const { return data.read_text("trov.log"); }
    IniDocument config() const { return IniDocument::parse(data.read_text("config.ini")); }

    TempDir data;

private:
    /// The command and variables of a run: killed after `limit` seconds at the latest.
    std::pair<Arguments, Variables> command(Arguments args, Variables variables,
                                            const char* limit) const;

    Variables variables_;
};

}  // namespace trov::test
