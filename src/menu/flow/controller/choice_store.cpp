/*
 * Keeps the choice values in one flat map whose string key joins page and item; setting a value
 * again overwrites it.
 */
#include "menu/flow/controller/choice_store.h"

namespace trov::menu::flow {

void ChoiceStore::set(std::string_view page, std::string_view item, int index) {
    values_[key(page, item)] = index;
}

int ChoiceStore::get(std::string_view page, std::string_view item) const {
    // A lookup with find adds no entry for a choice that was never set.
    const auto entry = values_.find(key(page, item));
    return entry != values_.end() ? entry->second : 0;
}

std::string ChoiceStore::key(std::string_view page, std::string_view item) {
    // The separator keeps pairs apart that would otherwise join alike, such as "ab" with "c" and
    // "a" with "bc".
    return std::string(page).append("\x1F").append(item);
}

}  // namespace trov::menu::flow
