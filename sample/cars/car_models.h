#pragma once

#include "core/bytes/bytes.h"
#include "sample/cars/catalogue.h"
#include "sample/disc/content.h"

namespace trov::sample {

/// One of the stock paints that a car comes in.
struct CarPaint {
    std::string name;
    std::uint32_t rgb;  ///< 0xRRGGBB
};

/// The stock paints of the `car`th sample car, the first being its own.
std::vector<CarPaint> sample_paints(std::size_t car);

/// The colour table's id of the `paint`th stock paint of the `car`th sample car, counting round.
std::uint32_t sample_colour_id(std::size_t car, std::size_t paint);

/// A car's model file, in metres with y up and the front toward -z: a body shaped after its style
/// and size with glass, lamps and shadows, painted in `paints` colours (0xRRGGBB), and its rim and
/// tyre. `detailed` gives it three levels of detail, a spoiler that morphs and a second body with a
/// roof rack; a `menu` model carries its brakes as nodes 2 and 3.
Bytes car_model_file(const CarDescription& car, const std::vector<std::uint32_t>& paints,
                     bool detailed, bool menu = false);

/// The pictures of every brake disc and caliper.
Bytes brake_pictures();

/// Every sample car's race and showroom models, the list of models and the brake pictures.
void add_car_models(DiscContent& disc);

/// The colour table of every sample car's paints, and their names.
void add_car_colours(DiscContent& disc);

}  // namespace trov::sample
