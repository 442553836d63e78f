#pragma once

#include <string>
#include <vector>

#include "menu/flow/panels/save_page.h"

// The career's side of the disc's memory-card page: the rows of each page mode and the
// operations on them, over the save library, the running career and its setting files. Every
// failure is a result code (see `SavePage::Result`); nothing throws. Main thread only.

namespace trov::game::zv_menu {

using SavePage = menu::flow::SavePage;

std::vector<SavePage::File> save_page_files(SavePage::Mode mode);

/// 0 done, 1 cannot be done or unreadable, 2 from a newer version, 3 not written or refused,
/// 4 refused by the transfer rules.
int save_run(SavePage::Mode mode, SavePage::Op op, const SavePage::File& file,
             const std::string& text);

/// The page has closed: the career it was handed after a race is dropped.
void save_closed();

}  // namespace trov::game::zv_menu
