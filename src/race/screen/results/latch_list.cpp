/*
 * Picks the list kind by the first test that holds, so a championship round goes before the
 * go_race action, and the preset decides only when neither applies or the run came from outside
 * the menus.
 */
#include "race/screen/results/latch_list.h"

namespace trov::race_screen {
namespace {

race::ResultList preset_list_kind(bool preset_zvq) {
    return preset_zvq ? race::ResultList::masked : race::ResultList::standings;
}

}  // namespace

race::ResultList latch_list_kind(const LatchListFacts& facts) {
    if (!facts.from_menu) {
        return preset_list_kind(facts.preset_zvq);
    }
    if (facts.championship_round >= 1) {
        return race::ResultList::championship;
    }
    if (facts.mode == "go_race") {
        return race::ResultList::masked;
    }
    return preset_list_kind(facts.preset_zvq);
}

}  // namespace trov::race_screen
