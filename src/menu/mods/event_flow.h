#pragma once

#include <string>
#include <vector>

#include "core/files/read_fn.h"
#include "menu/files/mbl_file.h"

namespace trov::game {

/// The league pages of the career flow, in the order the league list shows them; `list_page`
/// receives the name of that list, or empty.
std::vector<std::string> league_pages(const menu::MblFile& flow, std::string* list_page = nullptr);

/// Gives every mod event a series page, an entry page and an item on its league's page, or on a
/// "Custom Events" league, and records them in the event plan.
void patch_event_flow(const ReadFn& reader, menu::MblFile& flow);

}  // namespace trov::game
