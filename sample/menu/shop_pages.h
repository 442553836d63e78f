#pragma once

namespace trov::sample {

class MenuSetWriter;
struct Picture;

/// A rim seen from the side with that many spokes, as the wheel shop and the garage show it.
Picture rim_picture(int spokes);

/// The dealers' car pages, where a car is shown, painted and bought, and the wheel shop with its
/// brand page and purchase.
void add_shop_pages(MenuSetWriter& set);

}  // namespace trov::sample
