#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "menu/flow/modes/flow_core.h"
#include "menu/flow/panels/theater_page.h"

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
    TheaterPage theater_page;
    bool theater_open = false;
    TheaterFrom theater_from = TheaterFrom::menus;

    /// A replay chosen for one of the logger's tracks.
    std::function<void(TheaterFrom, const TheaterEntry&)> track_chosen;

    explicit TheaterFlow(FlowCore& core) : core_(core) {}

    /// The replay-theater page of the edition's menus.
    FlowTarget theater_target(int focus) const;

    void open_theater(TheaterPage::Mode mode, TheaterFrom from);
    /// The grid gives way to the memory-card page on the same set.
    void give_way() { theater_open = false; }
    void theater_tick(std::uint16_t pad);

private:
    void play(const TheaterEntry& entry);

    FlowCore& core_;
};

}  // namespace trov::menu::flow
