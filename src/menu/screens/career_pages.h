#pragma once

#include <functional>
#include <string>

#include "core/files/read_fn.h"

namespace trov::menu::flow {
struct GameResult;
}

namespace trov::menu::screens {

/// What the career page screens ask of the career and its saves. Each call is empty until the
/// career installs it; an empty one answers as a disc without a career session would.
/// Process-wide, main thread only.
struct CareerPages {
    /// Makes sure a career session runs; false when none can be had.
    std::function<bool(const ReadFn& read)> ensure_session;
    /// Starts editing the garage car's setup for an event; false without a selected car.
    std::function<bool(const std::string& event)> begin_setting;
    /// The page the car settings open at.
    std::function<std::string()> setting_start_page;
    /// Tells the career which records to list.
    std::function<void(const std::string& key)> begin_records;
    /// Keeps the career state to save, with the race's wear applied; false when it cannot.
    std::function<bool(const menu::flow::GameResult& result)> begin_race_game_save;
    /// Drops the career that `begin_race_game_save` handed over, saved or not.
    std::function<void()> end_race_game_save;
    /// Queues the prize presentation of a race result: place 0 to 5.
    std::function<void(const std::string& event, int place)> queue_race_prize;
};

CareerPages& career_pages();

}  // namespace trov::menu::screens
