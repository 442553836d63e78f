#pragma once

namespace trov::sample {

class DiscContent;

/// One menu set for each of the career's presentations after a race: the prize money, the
/// trophy, the licence card, the prize car and its notice, and the arcade's trophy.
void add_presentation_sets(DiscContent& disc);

}  // namespace trov::sample
