#pragma once

#include <string>

namespace trov::sample {

class DiscContent;
class MenuSetWriter;

/// A page "name_entry" for typing a name: an on-screen keyboard, the typed text and its cursor.
/// The memory card names its saves on it, and the career the holder of a new record.
void add_name_entry_page(MenuSetWriter& set, std::string title);

/// The set "language" of a disc with more than one language: its page of languages.
void add_language_menus(DiscContent& disc);

/// The set "logger": the data logger's page with the templates of its two tracks.
void add_logger_menus(DiscContent& disc);

}  // namespace trov::sample
