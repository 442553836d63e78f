#pragma once

#include <optional>
#include <string>

#include "net/screens/lobby/pages/lobby_widgets.h"

namespace trov {

class MenuInput;

namespace net {
class Session;
}

namespace lobby {

/// A chat application's invitation to a session: what the lobby does with a join secret, and
/// the prompt that asks before joining, naming the session and the relay server the invitation
/// chose. Main thread only.
class Invitation {
public:
    struct Join {
        std::string server;
        std::string code;
        /// The host's key the invitation named, as text; empty for none.
        std::string host_key;
    };

    /// What a new secret asks for.
    struct Offer {
        enum class Kind { none, not_ours, already_there, asking };
        Kind kind = Kind::none;
    };

    /// Looks at a secret taken from rich presence: to the session already open it does nothing;
    /// to any other it waits for the player's answer, since whoever sent it chose the server.
    Offer consider(const std::string& secret, const net::Session& session);
    /// Waits for the player's answer to joining `join`, saying whether that leaves a session.
    void ask(Join join, bool leaves_session);

    /// The prompt's answer this frame, once there is one: true to join. The invitation is then
    /// gone and the menu input ignores the buttons that gave it.
    std::optional<bool> answer(MenuInput& input, PointerInput& pointer, const HitList& hits);
    /// The waiting invitation's join, once answered.
    Join take();

    /// The prompt over everything else; nothing under it can be clicked.
    void draw(const Canvas& canvas) const;

    bool waiting() const { return waiting_.has_value(); }
    const std::optional<Join>& pending() const { return waiting_; }

private:
    std::optional<Join> waiting_;
    bool leaves_session_ = false;
};

}  // namespace lobby
}  // namespace trov
