#pragma once

namespace trov::sample {

class MenuSetWriter;

/// The career's pages that the career rules act on: each maker's car page with its purchase,
/// the garage, and the popups that say why the career refuses something.
void add_career_menu_pages(MenuSetWriter& set);

}  // namespace trov::sample
