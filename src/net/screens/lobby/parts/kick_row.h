#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/screens/lobby/parts/lobby_row.h"

namespace trov {

namespace net {
class Session;
struct Player;
}  // namespace net

namespace lobby {

/// The host's row for removing a player: which of the other players it names, and whether the
/// first of the two presses that remove one was made. Main thread only.
class KickRow {
public:
    /// What a press or step asks for.
    struct Command {
        enum class Kind { none, armed, remove };
        Kind kind = Kind::none;
        std::uint8_t player = 0;
        std::string name;
    };

    /// The players the host can remove: everyone but the host, in roster order.
    static std::vector<const net::Player*> removable(const net::Session& session);

    /// A step moves to the next or previous player, wrapping, and disarms; a press arms the
    /// row or, when armed for the player it names now, hands back the removal.
    Command act(const net::Session& session, int step, bool press);
    /// The row as drawn, with the named player's warnings as its hint.
    LobbyRow row(const net::Session& session) const;
    void disarm() { armed_ = false; }

    int index() const { return index_; }
    bool armed() const { return armed_; }

private:
    /// "N warning(s): ..." of the named player's flags, cut once the text passes 80 characters.
    std::string removal_hint(const net::Session& session) const;

    /// Whether the first press named this player.
    bool names_armed(const net::Player& player) const;

    int index_ = 0;
    bool armed_ = false;
    /// The player the first press named.
    std::uint8_t armed_id_ = 0;
    std::string armed_name_;
};

}  // namespace lobby
}  // namespace trov
