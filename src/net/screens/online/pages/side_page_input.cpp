/*
 * Turns a frame's queued pointer actions into cursor moves and requests for a side page. Each
 * hover or tap is matched to the hit under it, and the resulting requests go to the page's `act`
 * callback in order. A back action is returned as a flag at the end, while a footer tap reaches
 * `act` as a request.
 */
#include "net/screens/online/pages/side_page_input.h"

#include <optional>
#include <utility>

#include "app/ui/input/hit_list.h"
#include "net/screens/lobby/parts/lobby_kinds.h"

namespace trov {
namespace {

using Kind = PointerInput::Action::Kind;

/// The request of a move or tap on a row or its arrows; none for a move or a finger's first tap.
std::optional<SideAct> row_act(const PointerInput::Action& action, const HitList::Hit& hit,
                               int& cursor, bool& disarmed) {
    const bool tap = action.kind == Kind::tap;
    // On a row not yet selected, a finger's tap on the body only selects it, and a second tap
    // acts. A mouse tap, or a tap on an arrow, selects and acts at once.
    if (hit.value != cursor) {
        cursor = hit.value;
        disarmed = true;
        if (!tap || (hit.id == lobby::hit_row && action.touch)) {
            return std::nullopt;
        }
    } else if (!tap) {
        return std::nullopt;
    }
    SideAct act;
    act.row = hit.value;
    // An arrow gives a step without Cross, and the row's body gives Cross without a step.
    act.dx = hit.id == lobby::hit_left ? -1 : hit.id == lobby::hit_right ? 1 : 0;
    act.cross = hit.id == lobby::hit_row;
    return act;
}

}  // namespace

bool read_side_pointer(PointerInput& pointer, const HitList& hits, int rows, int& cursor,
                       bool& disarmed,
                       const std::function<void(const PointerInput::Action&)>& scroll,
                       const std::function<bool(const SideAct&)>& act) {
    bool close = false;
    // The queue is emptied before anything is carried out, so actions dropped by the break below
    // don't return next frame.
    for (const PointerInput::Action& action : std::exchange(pointer.actions, {})) {
        if (action.kind == Kind::back) {
            close = true;
            continue;
        }
        if (action.kind != Kind::hover && action.kind != Kind::tap) {
            // Calling an empty `std::function` throws, and the rules pages pass one.
            if (scroll) {
                scroll(action);
            }
            continue;
        }
        const HitList::Hit* hit = hits.at(action.x, action.y);
        if (hit == nullptr || hit->id < 0) {
            continue;
        }
        const bool tap = action.kind == Kind::tap;
        std::optional<SideAct> request;
        if (hit->id == lobby::hit_footer) {
            // Negative footer values stand for rows, as -1 - value: -1 presses row 0 and -3
            // presses row 2.
            if (tap && hit->value >= 0) {
                request = SideAct{SideAct::Kind::close};
            } else if (tap) {
                request = SideAct{SideAct::Kind::row, -1 - hit->value, 0, true};
            }
        } else if (hit->id == lobby::hit_code) {
            if (tap) {
                request = SideAct{SideAct::Kind::copy_code};
            }
        } else if (hit->id <= lobby::hit_right && hit->value >= 0 && hit->value < rows) {
            request = row_act(action, *hit, cursor, disarmed);
        }
        if (request && !act(*request)) {
            break;
        }
    }
    return close;
}

}  // namespace trov
