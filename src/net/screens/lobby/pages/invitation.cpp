/*
 * Turns a join secret into a question for the player and the answer into a join. `consider` reads
 * the secret and `ask` stores it in `waiting_`; `draw` then shows the prompt and registers its
 * buttons, which `answer` matches against taps. `take` and `draw` read `waiting_` directly, so
 * both may be called only while `waiting()` is true.
 */
#include "net/screens/lobby/pages/invitation.h"

#include <utility>

#include "app/ui/colors.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/ui.h"
#include "core/text/outside_text.h"
#include "core/text/utf8.h"
#include "net/relay/session_codes.h"
#include "net/screens/lobby/parts/lobby_kinds.h"
#include "net/session/session.h"

namespace trov::lobby {

using namespace lobby_look;

namespace {

/// Bytes of the invitation's server that the prompt shows.
constexpr std::size_t kShownServer = 48;

}  // namespace

Invitation::Offer Invitation::consider(const std::string& secret, const net::Session& session) {
    Offer offer;
    Join invitation;
    if (!net::parse_join_secret(secret, invitation.server, invitation.code, &invitation.host_key)) {
        offer.kind = Offer::Kind::not_ours;
        return offer;
    }
    if (session.is_open()) {
        // A host compares the code it was given, a guest the code it joined with. Both sides are
        // normalized, so a difference in formatting alone does not count as another session.
        const std::string& current =
            session.hosting() ? session.relay().code() : session.relay().joined_code();
        if (net::normalize_code(current) == net::normalize_code(invitation.code)) {
            offer.kind = Offer::Kind::already_there;
            return offer;
        }
    }
    // Reached with no session open or with a different one; the flag selects the prompt's warning
    // about leaving.
    ask(std::move(invitation), session.is_open());
    offer.kind = Offer::Kind::asking;
    return offer;
}

void Invitation::ask(Join join, bool leaves_session) {
    waiting_ = std::move(join);
    leaves_session_ = leaves_session;
}

std::optional<bool> Invitation::answer(MenuInput& input, PointerInput& pointer,
                                       const HitList& hits) {
    bool accept = input.was_pressed(PadButton::Cross);
    bool decline = input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle);
    // Emptying the list here keeps these taps from reaching the page under the prompt.
    for (const PointerInput::Action& action : std::exchange(pointer.actions, {})) {
        if (action.kind != PointerInput::Action::Kind::tap) {
            continue;
        }
        const HitList::Hit* hit = hits.at(action.x, action.y);
        accept = accept || (hit != nullptr && hit->id == hit_join);
        decline = decline || (hit != nullptr && hit->id == hit_stay);
    }
    if (!accept && !decline) {
        return std::nullopt;
    }
    // Otherwise the same press of Cross or Circle could also act on the page below.
    input.swallow_press();
    // Accepting wins if both answers arrive in one frame.
    return accept;
}

Invitation::Join Invitation::take() {
    Join join = std::move(*waiting_);
    // Moving out of an optional leaves it engaged, so without the reset `waiting()` would stay
    // true and the prompt would remain.
    waiting_.reset();
    return join;
}

void Invitation::draw(const Canvas& canvas) const {
    Ui& ui = canvas.ui;
    ui.fill(0, 20, 640, 324, colors::kVeil);
    ui.fill_round(100, 104, 440, 136, 8, kDark);
    ui.frame_round(100, 104, 440, 136, 8, 1, kLobbyBorder);
    ui.text_center_in(100, 440, 118, "Discord: an invitation", kMutedText);
    ui.text_center_in(100, 440, 136, "Join session " + net::format_code(waiting_->code) + "?",
                      kText);
    // The sender chose the server: it is named, cleaned and cut, so that the player sees where
    // the game would go before it goes there.
    const std::string server(utf8::cut(outside_text(waiting_->server), kShownServer));
    ui.text_center_in(100, 440, 154, "Relay server: " + server, kText);
    ui.text_center_in(100, 440, 172,
                      leaves_session_ ? "You leave the session you're in now."
                                      : "Join only if you know who sent it.",
                      kMutedText);
    const UiRect join{150, 202, 160, 24};
    const UiRect stay{330, 202, 160, 24};
    ui.button(join, "{Cross}: join", hovering(canvas.pointer, join), false, true);
    ui.button(stay, "{Circle}: stay", hovering(canvas.pointer, stay));
    // Covers the whole screen to shield the page's own hits. The buttons are added after it so
    // that they lie on top.
    canvas.hits.add({0, 0, 640, 360}, -1, 0);
    canvas.hits.add(join, hit_join, 0);
    canvas.hits.add(stay, hit_stay, 0);
}

}  // namespace trov::lobby
