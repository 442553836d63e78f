#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/screens/lobby/pages/lobby_widgets.h"
#include "net/screens/lobby/parts/lobby_row.h"

namespace trov {

class MenuInput;

namespace lobby {

struct Fields;

/// What the start page shows this frame.
struct StartView {
    const Fields& fields;
    std::uint16_t port = 0;
    std::string hint;                   ///< the header's
    std::vector<LobbyRow> screen_rows;  ///< the screen's own rows, after the relay server's
    int selected = 0;
    int edit_row = -1;      ///< the row whose field is being edited; -1 for none
    std::string edit_text;  ///< that field's text
    bool keyboard_open = false;
    bool edit_joins = false;  ///< confirming the edit goes on to join
};

/// What the player asked of the start page this frame.
struct StartCommand {
    enum class Kind { none, act, adjust, leave };
    Kind kind = Kind::none;
    int row = 0;            ///< the row to act on
    bool alt = false;       ///< acted on with Circle: edit without joining
    std::int32_t id = 0;    ///< the screen row to adjust
    int step = 0;           ///< and by how much
    int copies = 0;         ///< taps on the code box, to copy the code before anything else
    bool disarmed = false;  ///< the selection moved to another row
};

/// The start page: its rows, footer and notes, with the rows' hits.
void draw_start_page(const Canvas& canvas, const StartView& view);

/// The start page's buttons and pointer actions. Moves `selected` and hands back what to do.
StartCommand read_start_page(MenuInput& input, PointerInput& pointer, const HitList& hits,
                             const std::vector<LobbyRow>& screen_rows, int& selected);

}  // namespace lobby
}  // namespace trov
