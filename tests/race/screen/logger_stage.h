#pragma once

#include <cstdint>

#include "race/menus/analyzer/analyzer.h"
#include "race/screen/hud/logger_replay.h"

namespace trov::test {

/// Hands a test the data logger's page, as the player's keys set it, and the lap it replays, as a
/// recording with its analysis race sets it.
struct LoggerStage {
    static race::Analyzer& page(race_screen::LoggerReplay& logger) { return logger.analyzer_.page; }
    /// The lap runs from `first` to `last`, the replay's ticks.
    static void lap(race_screen::LoggerReplay& logger, std::uint32_t first, std::uint32_t last) {
        logger.session_.first_frame = first;
        logger.session_.last_frame = last;
    }
};

}  // namespace trov::test
