#pragma once

#include <string>

namespace trov::sample {

class MenuSetWriter;

/// The parts page, which the garage links to.
inline constexpr const char* kTunePartsPage = "ts/ts_parts";

/// The tune shop's parts page with each part's price and the ridden car's power before and after
/// it, and its purchase.
void add_tune_shop_pages(MenuSetWriter& set);

/// The card that buys the part of the shop's item `item` ("muf_sports", "tir_dirt", ...).
std::string part_purchase_page(const std::string& item);

}  // namespace trov::sample
