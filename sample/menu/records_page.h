#pragma once

namespace trov::sample {

class DiscContent;

/// The records' menu set: one page that lists the places of a ranking, and that a race outside
/// the career shows its course's best laps on.
void add_records_menus(DiscContent& disc);

}  // namespace trov::sample
