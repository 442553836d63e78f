#pragma once

namespace trov::sample {

class MenuSetWriter;

/// The car settings' parts pages: the parts fitted now, and a page for each kind of part that
/// fits another one the car owns.
void add_change_pages(MenuSetWriter& set);

}  // namespace trov::sample
