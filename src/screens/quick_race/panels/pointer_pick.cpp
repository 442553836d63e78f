/*
 * Turns a hover or tap on a row into a cursor move, a step or a press of Cross, for the page to
 * act on.
 */
#include "screens/quick_race/panels/pointer_pick.h"

namespace trov {

PointerPick pick_row(int& cursor, const HitList::Hit& hit, const PointerInput::Action& action) {
    PointerPick pick;
    const bool tap = action.kind == PointerInput::Action::Kind::tap;
    pick.moved = cursor != hit.value;
    if (pick.moved) {
        cursor = hit.value;
        if (!tap) {
            pick.kind = PointerPick::selected;
            return pick;
        }
    } else if (!tap) {
        // A hover on the row already selected reports nothing, so a resting pointer does not
        // repeat the selection.
        return pick;
    }
    // Arrows are tested before the first-touch rule, so they act even on a row not yet selected.
    if (hit.id == PointerPick::minus_hit || hit.id == PointerPick::plus_hit) {
        pick.kind = PointerPick::act;
        pick.step = hit.id == PointerPick::minus_hit ? -1 : 1;
        return pick;
    }
    if (pick.moved && action.touch && hit.id == PointerPick::row_hit) {
        pick.kind = PointerPick::selected;  // the first touch selects, the second acts
        return pick;
    }
    pick.kind = PointerPick::act;
    pick.cross = true;
    return pick;
}

}  // namespace trov
