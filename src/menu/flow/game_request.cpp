/*
 * Keeps the installed game starter and a one-slot result box in function-local statics, which are
 * created on first use.
 */
#include "menu/flow/game_request.h"

#include <utility>

namespace trov::menu::flow {
namespace {

GameRequestHandler& installed_handler() {
    static GameRequestHandler handler;
    return handler;
}

std::optional<GameResult>& mailbox() {
    static std::optional<GameResult> result;
    return result;
}

}  // namespace

void set_game_request_handler(GameRequestHandler handler) {
    installed_handler() = std::move(handler);
}

const GameRequestHandler& game_request_handler() {
    return installed_handler();
}

void post_game_result(GameResult result) {
    mailbox() = std::move(result);
}

std::optional<GameResult> take_game_result() {
    // The exchange empties the slot, so a result is taken once; a plain move would leave the
    // optional holding a moved-from value.
    return std::exchange(mailbox(), std::nullopt);
}

}  // namespace trov::menu::flow
