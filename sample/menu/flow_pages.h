#pragma once

namespace trov::sample {

class DiscContent;
class MenuSetWriter;

/// The memory card's page for typing a save's name: an on-screen keyboard, the typed text and
/// its cursor.
void add_name_entry_page(MenuSetWriter& memory_card);

/// The set "language" of a disc with more than one language: its page of languages.
void add_language_menus(DiscContent& disc);

/// The set "logger": the data logger's page with the templates of its two tracks.
void add_logger_menus(DiscContent& disc);

}  // namespace trov::sample
