#pragma once

#include <string>

namespace trov::sample {

class PageWriter;
struct Maker;

/// The page of a maker's dealer: its region's page, '_' and the maker, as the career's menus and
/// the pickers both read it. Only makers with a country have one.
std::string dealer_page(const Maker& maker);
std::string region_page(const Maker& maker);

/// The region's flag on its dealers' page.
void add_region_flag(PageWriter& region, const Maker& maker);

/// The logo that shows while the maker's item, the last one added, has the focus.
void add_maker_logo(PageWriter& region, const Maker& maker);

}  // namespace trov::sample
