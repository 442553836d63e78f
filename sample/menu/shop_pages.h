#pragma once

namespace trov::sample {

class MenuSetWriter;

/// The dealers' car pages, where a car is shown, painted and bought, and the wheel shop with its
/// brand page and purchase.
void add_shop_pages(MenuSetWriter& set);

}  // namespace trov::sample
