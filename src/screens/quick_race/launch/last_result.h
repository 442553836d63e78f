#pragma once

#include <optional>
#include <string>

namespace trov::menu::flow {
struct GameResult;
}

namespace trov {

class MenuInput;

/// A race time: "59.999", "1'23.200", "1:02'05.042"; "--" for a negative time.
std::string lap_time(double seconds);

/// The line that the quick race shows about the race it last started: "Last race: 3rd of 6   best
/// lap 1'18.717", a licence run's medal and time, or empty for a solo run without a lap.
std::string took_result(const std::optional<menu::flow::GameResult>& result);

/// The line about the race that the screen last started. The race screen posts its result and
/// pops itself; the next update of the screen below takes it.
class LastResult {
public:
    /// A race was started: the line stays empty until its result is taken.
    void started();
    /// After a race: takes its result, if one was posted, and holds the buttons still pressed
    /// until they are released.
    void take(MenuInput& input);

    const std::string& line() const { return line_; }

private:
    bool awaiting_ = false;
    std::string line_;
};

}  // namespace trov
