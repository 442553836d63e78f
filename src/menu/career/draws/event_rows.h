#pragma once

namespace trov::game {
class ZvModeSession;
}

// The rows of a league page that stand for one series or race: the licence it needs, and a frame
// for each of its rounds with the place the player took there. Main thread only.

namespace trov::game::zv_menu {

struct WidgetPlace;

/// An "event_status" widget, or with `need_license` a "need_license" one.
void event_row_draws(const ZvModeSession& session, const WidgetPlace& place, bool need_license);

}  // namespace trov::game::zv_menu
