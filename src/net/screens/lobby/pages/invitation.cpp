#include "net/screens/lobby/pages/invitation.h"

#include <utility>

#include "app/ui/colors.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/ui.h"
#include "net/relay/session_codes.h"
#include "net/screens/lobby/parts/lobby_kinds.h"
#include "net/session/session.h"

namespace trov::lobby {

using namespace lobby_look;

Invitation::Offer Invitation::consider(const std::string& secret, const net::Session& session) {
    Offer offer;
    Join invitation;
    if (!net::parse_join_secret(secret, invitation.server, invitation.code)) {
        offer.kind = Offer::Kind::not_ours;
        return offer;
    }
    if (!session.is_open()) {
        offer.kind = Offer::Kind::join;
        offer.join = std::move(invitation);
        return offer;
    }
    const std::string& current =
        session.hosting() ? session.relay().code() : session.relay().joined_code();
    if (net::normalize_code(current) == net::normalize_code(invitation.code)) {
        offer.kind = Offer::Kind::already_there;
        return offer;
    }
    waiting_ = std::move(invitation);
    offer.kind = Offer::Kind::asking;
    return offer;
}

std::optional<bool> Invitation::answer(MenuInput& input, PointerInput& pointer,
                                       const HitList& hits) {
    bool accept = input.was_pressed(PadButton::Cross);
    bool decline = input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle);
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
    input.swallow = true;
    return accept;
}

Invitation::Join Invitation::take() {
    Join join = std::move(*waiting_);
    waiting_.reset();
    return join;
}

void Invitation::draw(const Canvas& canvas) const {
    Ui& ui = canvas.ui;
    ui.fill(0, 20, 640, 324, colors::kVeil);
    ui.fill_round(100, 116, 440, 112, 8, kDark);
    ui.frame_round(100, 116, 440, 112, 8, 1, kLobbyBorder);
    ui.text_center_in(100, 440, 130, "Discord", kMutedText);
    ui.text_center_in(100, 440, 148, "Join session " + net::format_code(waiting_->code) + "?",
                      kText);
    ui.text_center_in(100, 440, 166, "You leave the session you're in now.", kMutedText);
    const UiRect join{150, 190, 160, 24};
    const UiRect stay{330, 190, 160, 24};
    ui.button(join, "{Cross}: join", hovering(canvas.pointer, join), false, true);
    ui.button(stay, "{Circle}: stay", hovering(canvas.pointer, stay));
    canvas.hits.add({0, 0, 640, 360}, -1, 0);
    canvas.hits.add(join, hit_join, 0);
    canvas.hits.add(stay, hit_stay, 0);
}

}  // namespace trov::lobby
