#include "sample/mods/share_mod.h"

#include <stdexcept>

#include "mods/liveries/livery_template.h"
#include "sample/mods/mod_ini.h"
#include "video/png.h"

namespace trov::sample {
namespace {

constexpr const char* kCoupeModel = "arden_coupe";

/// On the disc's coupe, so every machine with the disc can race it once the car is shared; its
/// wheel comes from this mod, so the wheel travels as a package of its own.
constexpr const char* kCar = R"([car]
label = corvan_rs
name = Corvan RS
maker = Corvan
donor = arden_coupe_99
year = 2005
price = 46000

[body]
weight_kg = 1120

[powertrain]
power_kw = 205
max_rpm = 8000
curve = 1000:180, 3000:260, 5000:300, 6500:295, 8000:250

[model]
wheel = corvan_split

[paints]
Harbour Red = #C0282E
Pearl = #E8E4DC
)";

constexpr const char* kWheel = R"([wheel]
label = corvan_split
brand = Corvan
model = disc:turbine10
)";

constexpr const char* kLivery = R"([livery]
name = Harbour Stripe
author = Trovale sample
model = arden_coupe
paint = 0
color = #1E4FA0
)";

constexpr std::uint32_t kStripe = 0xFF2EC8F2;  // amber, red in the low byte

/// The livery is painted over the coupe's first paint, whose textures it names.
/// A band across the middle third of a body picture, so the stripe runs along the car.
void paint_stripe(race::LiveryTemplate::Picture& canvas) {
    for (std::uint32_t y = canvas.height / 3; y < canvas.height * 2 / 3; ++y) {
        for (std::uint32_t x = 0; x < canvas.width; ++x) {
            canvas.pixels[std::size_t{y} * canvas.width + x] = kStripe;
        }
    }
}

std::vector<std::pair<std::string, Bytes>> livery_pictures(ByteSpan coupe_file) {
    std::string error;
    std::optional<race::LiveryTemplate> made =
        race::make_livery_template(coupe_file, kCoupeModel, 0, 1, &error);
    if (!made) {
        throw std::runtime_error("no livery template of " + std::string(kCoupeModel) + ": " +
                                 error);
    }
    std::vector<std::pair<std::string, Bytes>> pictures;
    for (race::LiveryTemplate::Picture& canvas : made->canvases) {
        if (!canvas.body) {
            continue;
        }
        paint_stripe(canvas);
        pictures.emplace_back("liveries/harbour_stripe/" + canvas.name,
                              video::encode_png(canvas.width, canvas.height, canvas.pixels));
    }
    if (pictures.empty()) {
        throw std::runtime_error(std::string(kCoupeModel) + " has no body picture to paint");
    }
    return pictures;
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> share_mod_files(ByteSpan coupe_file) {
    std::vector<std::pair<std::string, Bytes>> files = {
        {"mod.ini",
         mod_ini("Sample Share", "A car, a wheel and a livery to show other players online.")},
        {"cars/corvan_rs.ini", to_bytes(kCar)},
        {"wheels/corvan_split.ini", to_bytes(kWheel)},
        {"liveries/harbour_stripe/livery.ini", to_bytes(kLivery)},
    };
    for (auto& picture : livery_pictures(coupe_file)) {
        files.push_back(std::move(picture));
    }
    return files;
}

}  // namespace trov::sample
