#pragma once

namespace trov::sample {

class DiscContent;

/// On a Vexlin disc, one menu set for each thing its menus present after a race: a car a key
/// opened, the notice of a present, and each of the four statuses.
void add_vexlin_presentations(DiscContent& disc);

}  // namespace trov::sample
