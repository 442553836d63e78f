/*
 * Gives a roster car only its name, leaving paint unset.
 */
#include "net/screens/lobby/parts/hooks/game_view.h"

#include "net/session/session.h"

namespace trov::lobby {

RosterCar GameView::roster_car(const net::Player& player) {
    return {player.car};
}

}  // namespace trov::lobby
