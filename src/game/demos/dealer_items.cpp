/*
 * Lists each dealer item in every language, except "vauxhall", which needs a European one.
 */
#include "game/demos/dealer_items.h"

#include "disc/release/units.h"

namespace trov::game {

bool dealer_item_listed(std::string_view item, text::Language language) {
    return item != "vauxhall" || is_european(language);
}

}  // namespace trov::game
