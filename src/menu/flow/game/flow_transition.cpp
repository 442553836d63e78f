/*
 * Counts down the frames between asking the host for its transition and opening what waits behind
 * it.
 */
#include "menu/flow/game/flow_transition.h"

#include <utility>

#include "menu/flow/modes/flow_outputs.h"

namespace trov::menu::flow {
namespace {

constexpr int kTransitionFrames = 40;

}  // namespace

void FlowTransition::to_page(FlowTarget target) {
    outputs_.start_transition();
    countdown_ = kTransitionFrames;
    pending_ = std::move(target);
}

void FlowTransition::to_game(GameRequest request) {
    outputs_.start_transition();
    countdown_ = kTransitionFrames;
    pending_.control.clear();
    staged_request_ = std::move(request);
}

// From 40, the first 39 calls give running, the 40th gives page or game, and later ones idle.
FlowTransition::Step FlowTransition::step() {
    if (countdown_ <= 0) {
        return Step::idle;
    }
    if (--countdown_ > 0) {
        return Step::running;
    }
    return staged_request_ ? Step::game : Step::page;
}

std::optional<GameRequest> FlowTransition::take_request() {
    // Moving alone would leave the optional engaged, and step() would report a game again.
    return std::exchange(staged_request_, std::nullopt);
}

}  // namespace trov::menu::flow
