#pragma once

namespace trov::sample {

class MenuSetWriter;
class PageWriter;

/// The options' top page gains the item that restores every default and the race playlist as a
/// read-only list.
void add_option_extras(PageWriter& top);

/// The controller page, which hands over to the program's own settings, linked from `from`.
void add_key_page(MenuSetWriter& set, PageWriter& from);

/// The split-screen page gains its two sliders, their values and the handicap bars.
void add_split_sliders(PageWriter& split);

}  // namespace trov::sample
