#pragma once

#include "core/bytes.h"
#include "sample/cars/catalogue.h"
#include "sample/disc/content.h"

namespace trov::sample {

/// A car's model file, in metres with y up and the front toward -z: a body shaped after its style
/// and size with glass, lamps and shadows, painted in `paints` colours (0xRRGGBB), and its rim and
/// tyre. `detailed` gives it three levels of detail and a spoiler that morphs.
Bytes car_model_file(const CarDescription& car, const std::vector<std::uint32_t>& paints,
                     bool detailed);

/// The pictures of every brake disc and caliper.
Bytes brake_pictures();

/// Every sample car's race and showroom models, the list of models and the brake pictures.
void add_car_models(DiscContent& disc);

}  // namespace trov::sample
