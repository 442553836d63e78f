/*
 * Passes arbitrary bytes to the readers of car models, wheels, brake pictures and car colours, and
 * builds lamps and models from the result. Steps that do not depend on each other are wrapped in
 * attempt, so that a failure in one leaves the next to run, whereas a failure outside it ends the
 * input. The seeds are made from sample cars, pictures and colours.
 */
#include "disc/mods/rim_shape.h"
#include "fuzz/reader.h"
#include "game/paints/car_colors.h"
#include "game/paints/custom_paint.h"
#include "model/animation/morph_draws.h"
#include "model/car/car_file.h"
#include "model/car/car_model.h"
#include "model/car/lamps/car_lamps.h"
#include "model/car/lamps/mod_lamps.h"
#include "model/car/wheel/brake_parts.h"
#include "model/car/wheel/wheel_file.h"
#include "sample/cars/car_models.h"
#include "sample/cars/catalogue.h"
#include "sample/disc/content.h"

namespace trov::fuzz {
namespace {

Bytes small_car() {
    return sample::car_model_file(sample::sample_cars().at(2), {0xff0000, 0x0000ff}, false, true);
}

void read_car(ByteSpan bytes) {
    const CarFile file = CarFile::parse(bytes);
    const race::CarLampSet lamps = race::CarLampSet::parse(file.info);
    race::format_lamps(race::lamp_defs(lamps), 0.5f);
    parse_brake_records(file.info);
    // The two loads use different options, so each has its own attempt. This one asks for the
    // optional outputs, and the morph draws are built into meshes only after loading has filled
    // them.
    attempt([&] {
        std::vector<zvm1::MorphDraws> morphs;
        std::vector<zvm1::ClutSet> cluts;
        scene::Model second;
        load_car_model(bytes,
                       {.lod = -1,
                        .menu_model = true,
                        .second_model = &second,
                        .morph_draws = &morphs,
                        .clut_sets = &cluts},
                       "car");
        for (const zvm1::MorphDraws& draws : morphs) {
            draws.meshes(zvm1::kCarCallbackDefaults);
        }
    });
    attempt([&] { load_car_model(bytes, {.all_nodes = true}, "car"); });
}

void read_wheel(ByteSpan bytes) {
    // Unwrapping is tried on its own; whatever comes of it, the same bytes then go to the wheel
    // loader.
    attempt([&] { unwrap_rim(bytes); });
    load_wheel_model(bytes, {}, "wheel");
}

void read_brakes(ByteSpan bytes) {
    const BrakeParts parts = BrakeParts::parse(bytes);
    // The record is fixed, so only the pictures vary with the input.
    const BrakeRecord record{0, 0, 0.2f, 0.05f, 0.6f};
    build_brake_parts(parts, record, true, 8);
    build_brake_glow(parts, record, false);
}

void read_colours(ByteSpan bytes) {
    race::CarColors colors;
    colors.parse(bytes);
    colors.index_of("arden_coupe", colors.id_at("arden_coupe", 1));
    // The same bytes are read again as text, by pointer and length because they have no
    // terminating zero.
    race::parse_custom_paint(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

const Registration kReaders({
    {"car", read_car, [](const Disc&) { return std::vector<Bytes>{small_car()}; }},
    {"wheel", read_wheel,
     [](const Disc&) {
         // The wheel part of the car is one seed, and the same rim wrapped with a shape is the
         // other, so read_wheel starts from both a plain and a wrapped file.
         const Bytes car = small_car();
         const Bytes rim = to_bytes(CarFile::parse(car).wheel);
         return std::vector<Bytes>{rim, wrap_shaped_rim(rim, {1.5f, 0.2f, 1})};
     }},
    {"brake-bin", read_brakes,
     [](const Disc&) { return std::vector<Bytes>{sample::brake_pictures()}; }},
    {"car-colours", read_colours,
     [](const Disc&) {
         sample::DiscContent disc;
         sample::add_car_colours(disc);
         const std::string paint = "[livery]\nname = Blue\nmodel = arden_coupe\ncolor = #1020f0\n";
         return std::vector<Bytes>{disc.files().at(race::kCarColorsPath).bytes,
                                   Bytes(paint.begin(), paint.end())};
     }},
});

}  // namespace
}  // namespace trov::fuzz
