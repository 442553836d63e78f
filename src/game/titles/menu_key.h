#pragma once

#include <string>

#include "menu/files/mbl_file.h"

namespace trov::game {

/// The career's flow file, whose items name the series and licence tests.
inline constexpr const char* kCareerFlow = "menu/zv_mode.mbl";

/// What a career menu item stands for: the page it opens (a series, a licence test), else its
/// own name.
inline const std::string& menu_key(const menu::MblItem& item) {
    return item.link.empty() ? item.name : item.link;
}

}  // namespace trov::game
