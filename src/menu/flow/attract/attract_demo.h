#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menu/flow/game_request.h"

namespace trov::menu::flow {

class FlowCore;

/// The title page left alone plays demonstration races and movies, then comes back. The main
/// edition plays the career's demonstration races and, after five, the opening movie; the Vexlin
/// edition plays the steps its rules list. Main thread only.
class AttractDemo {
public:
    explicit AttractDemo(FlowCore& core) : core_(core) {}

    bool running() const { return running_; }

    /// One menu frame, which counts towards the sequence while the title page rests at its top,
    /// and `on_title_page` says whether it does. True when the sequence started.
    bool frame(std::uint16_t pad, bool on_title_page);

    /// A step has ended; `result` is what it posted.
    void step_finished(const std::optional<GameResult>& result);

private:
    void start_attract_demo();
    void run_attract_step();
    /// One frame on the main edition's title page. True when the sequence started.
    bool count_title_frame(std::uint16_t pad);
    /// The same on the Vexlin title page.
    bool count_vexlin_frame(std::uint16_t pad);
    void vexlin_step_finished(const std::optional<GameResult>& result);
    void title_step_finished(const std::optional<GameResult>& result);
    void back_to_title();

    FlowCore& core_;
    int idle_frames_ = 0;  ///< Of the title page.
    bool running_ = false;
    int finished_demos_ = 0;          ///< Main edition: demonstrations finished.
    std::vector<std::string> steps_;  ///< Vexlin: movie paths, or empty for a race.
    std::size_t step_ = 0;
    bool movie_ = false;  ///< Main edition: the opening movie plays.
};

}  // namespace trov::menu::flow
