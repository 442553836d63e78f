#pragma once

#include "app/ui/input/hit_list.h"
#include "app/ui/input/pointer_input.h"

namespace trov {

/// What a hover or a tap on a row of a quick race page comes to. A hover only moves the
/// selection; a first finger tap on another row only selects it, while a mouse click, a second
/// tap or a tap on a button or an arrow acts at once.
struct PointerPick {
    enum Kind { nothing = 0, selected, act };

    Kind kind = nothing;
    bool moved = false;  ///< the cursor went to another row
    int step = 0;        ///< -1 or +1 for an arrow, else 0
    bool cross = false;

    /// The hit kinds of the pages: a row, the two arrows of its value, a button.
    enum HitKind { row_hit = 0, minus_hit, plus_hit, button_hit, footer_hit };
};

/// Moves `cursor` to the hit's row and tells what the action does there.
PointerPick pick_row(int& cursor, const HitList::Hit& hit, const PointerInput::Action& action);

}  // namespace trov
