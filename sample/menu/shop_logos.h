#pragma once

namespace trov::sample {

class MenuSetWriter;

/// The tune shop's page of maker logos, each a 300 by 100 picture named after its maker.
void add_shop_logo_page(MenuSetWriter& set);

}  // namespace trov::sample
