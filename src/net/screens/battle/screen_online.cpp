/*
 * Passes the online battle screen's menu texts, order and factory to the screen registry through a
 * namespace-scope object built during static initialisation.
 */
#include "app/screen_registry.h"
#include "net/screens/battle/online_screen.h"

namespace trov {
namespace {

const ScreenRegistration kRegistration({
    .id = "online",
    .title = "Online battle",
    .description = "Race other players over a LAN or the internet (i.LINK Battle).",
    .order = 2,
    .factory = make_online_lobby_screen,
    .needs_disc = true,
    .on_home_menu = true,
});

}  // namespace
}  // namespace trov
