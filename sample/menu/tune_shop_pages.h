#pragma once

namespace trov::sample {

class MenuSetWriter;

/// The tune shop's parts page with each part's price and the ridden car's power before and after
/// it, and its purchase.
void add_tune_shop_pages(MenuSetWriter& set);

}  // namespace trov::sample
