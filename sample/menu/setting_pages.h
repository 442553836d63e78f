#pragma once

namespace trov::sample {

class DiscContent;

/// The car settings' menu set: its first page, the slider pages for the springs and the gears,
/// with their values, markers and the gear chart, and the pages that change the fitted parts.
void add_setting_menus(DiscContent& disc);

}  // namespace trov::sample
