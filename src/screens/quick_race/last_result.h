#pragma once

#include <optional>
#include <string>

namespace trov::menu::flow {
struct GameResult;
}

namespace trov {

/// A race time: "59.999", "1'23.200", "1:02'05.042"; "--" for a negative time.
std::string lap_time(double seconds);

/// The line that the quick race shows about the race it last started: "Last race: 3rd of 6   best
/// lap 1'18.717", a licence run's medal and time, or empty for a solo run without a lap.
std::string took_result(const std::optional<menu::flow::GameResult>& result);

}  // namespace trov
