#pragma once

namespace trov::sample {

class DiscContent;

/// The name-entry keyboard's layout for each of the disc's languages: one item per key, each
/// with the character it types.
void add_name_entry(DiscContent& disc);

}  // namespace trov::sample
