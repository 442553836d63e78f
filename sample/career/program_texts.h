#pragma once

namespace trov::sample {

class DiscContent;

/// The texts that the program registers at start-up (part names, setting names, the prize
/// message's bonus prefix) and its table of record holders, laid out as the program's own code
/// and data would have them.
void add_program_texts(DiscContent& disc);

}  // namespace trov::sample
