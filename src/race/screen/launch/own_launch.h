#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trov::race {
struct Replay;
}

namespace trov::race_screen {

class Launch;

/// What a watched replay takes over of the launch: its event, opponents and their paints, the
/// second player, the car model and the wheels. The race screen keeps the launch's own values from
/// the end of its initialisation, so that each start begins from them, whatever was watched
/// before. A plain value; main thread only.
struct OwnLaunch {
    std::string event_id;
    std::vector<std::string> opponent_ids;
    std::vector<std::uint32_t> opponent_colors;
    std::vector<std::int32_t> opponent_paints;
    std::vector<std::string> opponent_names;
    bool split_screen = false;
    std::string second_car;
    std::string model;
    std::string wheel;
    std::int32_t paint = 0;

    static OwnLaunch of(const Launch& launch);
    void restore(Launch& launch) const;
};

/// The cars of a replay taken into the launch before a start plays it: its car model, when it
/// recorded one, is the start's model override, and its wheels and second player's car are the
/// launch's.
void take_replay_launch(const race::Replay& replay, Launch& launch, std::string& model_override);

}  // namespace trov::race_screen
