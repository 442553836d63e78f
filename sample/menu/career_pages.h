#pragma once

namespace trov::sample {

class MenuSetWriter;

/// The career's pages of the "zv_mode" set: the dealers by country and maker, the leagues with
/// their series and entry pages, and the six licences with their tests.
void add_career_pages(MenuSetWriter& set);

}  // namespace trov::sample
