#include "game/demos/dealer_items.h"

namespace trov::game {
namespace {

bool european(text::Language language) {
    using text::Language;
    switch (language) {
    case Language::BR:
    case Language::FR:
    case Language::GR:
    case Language::IT:
    case Language::SP:
    case Language::PT:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool dealer_item_listed(std::string_view item, text::Language language) {
    return item != "vauxhall" || european(language);
}

}  // namespace trov::game
