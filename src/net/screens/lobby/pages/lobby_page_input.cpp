/*
 * Turns a pointer action or a frame of button input into one PageCommand, moving the caller's
 * selection on the way; carrying the command out is left to the caller. Pointer input is matched
 * against the ids and values that drawing put in the hit list, so both sides must agree on them.
 */
#include "net/screens/lobby/pages/lobby_page_input.h"

#include <algorithm>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/menu_input.h"
#include "net/screens/lobby/parts/lobby_kinds.h"

namespace trov::lobby {
namespace {

using Kind = PointerInput::Action::Kind;

PageCommand act(int row, int step, bool press, bool disarmed) {
    PageCommand command;
    command.kind = PageCommand::Kind::act;
    command.row = row;
    command.step = step;
    command.press = press;
    command.disarmed = disarmed;
    return command;
}

}  // namespace

PageCommand read_lobby_hit(const PointerInput::Action& action, const HitList& hits, int rows,
                           int& selected) {
    PageCommand command;
    const HitList::Hit* hit = hits.at(action.x, action.y);
    if (hit == nullptr || hit->id < 0) {
        return command;
    }
    const bool tap = action.kind == Kind::tap;
    // Relies on the row and arrow ids being no higher than hit_right, and the footer and code ids
    // being above it.
    if (hit->id <= hit_right && hit->value >= 0 && hit->value < rows) {
        if (hit->value != selected) {
            command.disarmed = true;
            selected = hit->value;
            // A first touch on a row's body only selects it and a second one acts, while a mouse
            // click or an arrow acts at once.
            if (!tap || (hit->id == hit_row && action.touch)) {
                return command;
            }
        } else if (!tap) {
            return command;
        }
        const int step = hit->id == hit_left ? -1 : hit->id == hit_right ? 1 : 0;
        return act(hit->value, step, hit->id == hit_row, command.disarmed);
    }
    if (hit->id == hit_footer && tap) {
        // Negative values carry a row: -1 is row 0, -3 is row 2.
        if (hit->value < 0) {
            return act(-1 - hit->value, 0, true, false);
        }
        command.kind = PageCommand::Kind::leave;
        return command;
    }
    if (hit->id == hit_code && tap) {
        command.kind = PageCommand::Kind::copy_code;
    }
    return command;
}

PageCommand read_lobby_buttons(const MenuInput& input, int first, int last, int& selected) {
    PageCommand command;
    const int before = std::clamp(selected, first, last);
    const int span = last - first + 1;
    // Needs last >= first. In [1, 4], a step of -1 from 1 gives (-1 % 4 + 4) % 4 = 3, so row 4.
    selected = first + ((before - first + input.vertical()) % span + span) % span;
    command.disarmed = selected != before;
    if (input.was_pressed(PadButton::Triangle)) {
        command.kind = PageCommand::Kind::leave;
        return command;
    }
    int step = input.horizontal();
    if (input.was_pressed(PadButton::R1)) {
        step = 10;
    } else if (input.was_pressed(PadButton::L1)) {
        step = -10;
    }
    const bool press = input.was_pressed(PadButton::Cross);
    if (step != 0 || press) {
        return act(selected, step, press, command.disarmed);
    }
    return command;
}

}  // namespace trov::lobby
