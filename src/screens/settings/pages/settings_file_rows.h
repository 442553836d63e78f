#pragma once

#include "screens/settings/page.h"

namespace trov::settings {

/// While config.ini is not read or not written, the rows that say so and why, and, for a file
/// that was left untouched because it could not be read, the choice to save over it. Nothing
/// otherwise.
void settings_file_rows(App& app, Tools& tools);

}  // namespace trov::settings
