#pragma once

#include "app/ui/input/pointer_input.h"

namespace trov {

struct HitList;
class MenuInput;

namespace lobby {

/// What one input asks of the lobby page.
struct PageCommand {
    enum class Kind { none, act, leave, copy_code };
    Kind kind = Kind::none;
    int row = 0;
    int step = 0;
    bool press = false;
    bool disarmed = false;  ///< the selection moved to another row
};

/// A move or tap on what the last frame drew; `selected` follows it. `rows` is the page's row
/// count.
PageCommand read_lobby_hit(const PointerInput::Action& action, const HitList& hits, int rows,
                           int& selected);

/// The buttons: the selection moves within [first, last], wrapping; Triangle leaves; left,
/// right, L1, R1 and Cross act on the selected row.
PageCommand read_lobby_buttons(const MenuInput& input, int first, int last, int& selected);

}  // namespace lobby
}  // namespace trov
