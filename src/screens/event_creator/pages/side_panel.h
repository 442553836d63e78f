#pragma once

#include <vector>

#include "screens/event_creator/pages/row.h"

namespace trov {

class Ui;
struct HitList;
struct PointerInput;

namespace event_creator {

struct Desk;

/// The drawing of the event creator's pages: each row by its kind, with its hits, and the panel
/// beside the rows with the facts of what the page edits. Reads the desk, changes nothing but
/// the pictures' textures. Main thread only.
namespace side_panel {

/// One row; its hits go to `hits` (kind 0 the row, 1 and 2 its arrows, 3 a button).
void draw_row(Desk& desk, Ui& ui, const Row& row, int index, bool selected, HitList& hits,
              const PointerInput& pointer);
/// The panel of the page shown; `rows` are read on the prizes page.
void draw_side(Desk& desk, Ui& ui, const std::vector<Row>& rows);

}  // namespace side_panel
}  // namespace event_creator
}  // namespace trov
