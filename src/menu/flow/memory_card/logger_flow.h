#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "menu/flow/memory_card/theater_flow.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

/// The data logger's page: two replays, loaded from the theater as tracks A and B, watched as a
/// replay or as graphs. The tracks stay for the flow's life. Main thread only.
class LoggerFlow {
public:
    /// Opens the theater to choose a track.
    using OpenTheater = std::function<void(TheaterPage::Mode, TheaterFrom)>;

    LoggerFlow(FlowCore& core, const TheaterFlow& theater, OpenTheater open_theater)
        : core_(core), theater_(theater), open_theater_(std::move(open_theater)) {}

    /// From the title menu.
    void open();

    void track_chosen(TheaterFrom from, const TheaterEntry& entry);

    void logger_tick(std::uint16_t pad);

    /// Adds the tracks' details and the items' looks to the page's draws.
    void logger_draws(std::vector<ElementDraw>& out) const;

private:
    void confirm();
    void leave();
    bool no_tracks() const;

    FlowCore& core_;
    const TheaterFlow& theater_;
    OpenTheater open_theater_;
    std::array<LoggerTrack, 2> tracks_;
    int cursor_ = 0;  ///< Replay, graph, track A, track B, exit.
    int frames_ = 0;
    std::uint16_t held_ = 0;
};

}  // namespace trov::menu::flow
