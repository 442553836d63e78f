#pragma once

namespace trov::sample {

class MenuSetWriter;

/// The career's garage pages: the front page, the car list and its sort panel, a car's page and
/// its wheels, the free runs, and the trade partner's car list and car page.
void add_garage_pages(MenuSetWriter& set);

}  // namespace trov::sample
