#pragma once

#include <string>

namespace trov::sample {

class PageWriter;
struct CarDescription;
struct Maker;

/// The page of a maker's dealer: its region's page, '_' and the maker, as the career's menus and
/// the pickers both read it. Only makers with a country have one.
std::string dealer_page(const Maker& maker);
std::string region_page(const Maker& maker);

/// The region's flag on its dealers' page.
void add_region_flag(PageWriter& region, const Maker& maker);

/// What shows while the maker's item, the last one added, has the focus: a ground in the maker's
/// colour, and its logo with a line about it. Mod makers on the page copy these layers.
void add_maker_layers(PageWriter& region, const Maker& maker);

/// A badge among the British region's items that the British layout draws in its own way; the
/// other European languages show the British one too, as the career takes it from there.
void add_british_badge(PageWriter& region);

/// The logo of each of the maker's cars in the car page's "hidden" layer, named by the car's label,
/// which the career shows in the page's "car_logo" box; mod cars get theirs beside them.
void add_car_logos(PageWriter& car_page, const Maker& maker);

/// What a maker's page shows beside the car whose item was added last while it has the focus:
/// the car's picture, and its maker's logo with a line about the car and its price. Mod cars on
/// the page copy these layers with their own pictures, description and price.
void add_car_layers(PageWriter& dealer, const Maker& maker, const CarDescription& car);

}  // namespace trov::sample
