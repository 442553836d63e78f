#pragma once

#include <string_view>

#include "disc/release/language.h"

namespace trov::game {

/// Whether a dealer page offers the item in this language: one maker's dealer is found only on
/// the European releases.
bool dealer_item_listed(std::string_view item, text::Language language);

}  // namespace trov::game
