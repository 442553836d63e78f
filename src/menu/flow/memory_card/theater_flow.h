#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "menu/flow/modes/flow_core.h"
#include "menu/flow/panels/theater_page.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

/// Who opened the theater: the menus, or the logger choosing one of its two tracks.
enum class TheaterFrom { menus = 0, logger_a = 1, logger_b = 2 };

/// A replay the logger has loaded.
struct LoggerTrack {
    std::string replay;  ///< Empty when none is.
    std::vector<std::pair<std::string, std::string>> info;
};

/// The replay theater over the set "memorycard": its grid, and the game it plays or the logger
/// track it fills. Main thread only.
class TheaterFlow {
public:
    /// A replay chosen for one of the logger's tracks.
    using TrackChosen = std::function<void(TheaterFrom, const TheaterEntry&)>;

    TheaterFlow(FlowCore& core, TrackChosen track_chosen)
        : core_(core), track_chosen_(std::move(track_chosen)) {}

    /// The replay-theater page of the edition's menus.
    FlowTarget theater_target(int focus) const;

    void open_theater(TheaterPage::Mode mode, TheaterFrom from);
    /// The grid gives way to the memory-card page on the same set.
    void give_way() { open_ = false; }
    void theater_tick(std::uint16_t pad);

    /// Whether the grid shows over the set "memorycard".
    bool is_open() const { return open_; }
    const TheaterPage& page() const { return page_; }
    /// Adds the grid, and the question from the set's dialog page, to the open page's draws.
    void draws(std::vector<ElementDraw>& list) const;

private:
    void play(const TheaterEntry& entry);

    FlowCore& core_;
    TrackChosen track_chosen_;
    TheaterPage page_;
    bool open_ = false;
    TheaterFrom from_ = TheaterFrom::menus;
};

}  // namespace trov::menu::flow
