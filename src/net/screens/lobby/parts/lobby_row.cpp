/*
 * Builds a row from its common fields, moving the strings in; opens_page, extra_width and
 * hint_color keep their defaults from LobbyRow.
 */
#include "net/screens/lobby/parts/lobby_row.h"

#include <utility>

namespace trov {

LobbyRow lobby_row_of(std::int32_t id, std::string label, std::string value, bool enabled,
                      bool adjustable, std::string hint) {
    LobbyRow row;
    row.id = id;
    row.label = std::move(label);
    row.value = std::move(value);
    row.enabled = enabled;
    row.adjustable = adjustable;
    row.hint = std::move(hint);
    return row;
}

}  // namespace trov
