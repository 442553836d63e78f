#pragma once

#include <optional>

#include "menu/flow/game_request.h"
#include "menu/flow/modes/flow_core.h"

namespace trov::menu::flow {

class FlowOutputs;

/// The 40 frames between two menu sets, or between the menus and a game, which the host covers
/// with its transition: the page or the game that follows waits here until they have run. Owned
/// by the game flow; main thread only.
class FlowTransition {
public:
    /// What a frame of the transition brings.
    enum class Step {
        idle,     ///< No transition runs.
        running,  ///< It goes on.
        page,     ///< It has ended; `pending()` opens.
        game,     ///< It has ended; the staged game starts.
    };

    explicit FlowTransition(FlowOutputs& outputs) : outputs_(outputs) {}

    /// The host is asked for its transition, after which `target` opens.
    void to_page(FlowTarget target);
    /// The same, after which the host is handed the game.
    void to_game(GameRequest request);

    /// Counts one frame.
    Step step();

    /// The frames left; 0 while none runs.
    int countdown() const { return countdown_; }
    const FlowTarget& pending() const { return pending_; }
    const std::optional<GameRequest>& staged_request() const { return staged_request_; }
    std::optional<GameRequest> take_request();

private:
    FlowOutputs& outputs_;
    int countdown_ = 0;
    FlowTarget pending_;  ///< An empty control: a game is staged.
    std::optional<GameRequest> staged_request_;
};

}  // namespace trov::menu::flow
