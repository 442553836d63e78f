#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menu/career/show.h"
#include "menu/flow/game_request.h"

// The career's side of the arcade menus: what the carousels offer from the career's arcade
// progress (garage cars included), the texts and figures beside them, why a choice is closed,
// the race a choice makes, and booking, saving and presenting an arcade race afterwards. Every
// function answers empty without a career session. Main thread only.

namespace trov::game {

/// The index of the new ranking entry of an arcade time trial, or -1; queues its name entry.
std::int32_t add_time_trial_record(const std::string& code, double seconds);
/// Queues the trophy of a won arcade single race; false when none was queued.
bool queue_arcade_trophy(const std::string& code);

}  // namespace trov::game

namespace trov::game::zv_menu {

using TextPairs = std::vector<std::pair<std::string, std::string>>;

void on_arcade_result(const menu::flow::GameResult& result);
std::optional<Show> arcade_trophy_show(const std::string& code);

/// Filters or replaces a carousel's entries in place.
void arcade_entries(const std::string& page, const std::string& mode, const std::string& choice,
                    std::vector<std::string>& entries);
/// The page item that says why the choice is closed; empty when it is open.
std::string arcade_disabled(const std::string& page, const std::string& course,
                            const std::string& choice);
void arcade_prepare(menu::flow::GameRequest& request);

/// The garage car's code for a garage entry, else empty.
std::string arcade_image(const std::string& entry);
/// Handling, speed and acceleration from 0 to 1; only the speed comes from the car.
std::array<float, 3> arcade_gauges(const std::string& entry);
TextPairs arcade_specs(const std::string& entry);
std::vector<std::pair<std::string, std::uint32_t>> arcade_colors(const std::string& entry);
TextPairs arcade_parts(const std::string& page, const std::string& entry);

}  // namespace trov::game::zv_menu
