/*
 * Declares the menu commands whose bodies live apart from the table that registers them.
 */
#pragma once

#include "tool/command.h"

namespace trov::tool::menus {

int cmd_pmb(Disc& disc, const Args& args);
int cmd_mbl(Disc& disc, const Args& args);
int cmd_shot(Disc& disc, const Args& args);
int cmd_survey(Disc& disc, const Args& args);

}  // namespace trov::tool::menus
