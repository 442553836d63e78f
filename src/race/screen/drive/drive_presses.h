#pragma once

#include <cstdint>

namespace trov::race_screen {

/// The buttons newly pressed in one driving frame, kept apart by where they come from. The race
/// layout and the menu layout bind different keys to one button (the keyboard's E is the race
/// pad's R2 but the menus' R1), so each use reads the layout that it belongs to. A plain value,
/// made and read on the main thread.
struct DrivePresses {
    std::uint16_t pad = 0;   ///< Player one's race pad.
    std::uint16_t menu = 0;  ///< The application's menu keys.

    /// Start pauses from either layout.
    bool start() const;
    /// Select shows or hides a ghost from either layout; the race layout may bind no Select.
    bool select() const;
    /// R1 of the race pad changes the player's camera.
    bool next_view() const;
    /// The replay's camera controls are menu keys, like those of the replay menus.
    std::uint16_t replay_keys() const { return menu; }
};

/// Circle or Cross among the menu keys: how a player answers what the screen shows between runs.
bool menu_confirms(std::uint16_t menu_pressed);

}  // namespace trov::race_screen
