#pragma once

namespace trov::sample {

class DiscContent;

/// The menu set "name_entry", where the player types a name for a new record. Its layout is
/// also what the career reads each key's character from.
void add_name_entry(DiscContent& disc);

}  // namespace trov::sample
