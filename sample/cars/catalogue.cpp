/*
 * Holds the sample's makers and cars as plain descriptions in physical units and finds them by
 * number or label. One function builds each car, starting from the defaults of CarDescription and
 * setting what differs. The two lists are built on first use and then stay unchanged, so
 * references into them remain good while the program runs. Cars name their maker by number, and
 * the order of the car list carries meaning for its users.
 */
#include "sample/cars/catalogue.h"

#include <algorithm>
#include <stdexcept>

namespace trov::sample {
namespace {

// A car refers to its maker by these numbers, so each needs an entry in sample_makers;
// sample_maker throws for one without.
constexpr std::uint16_t kArden = 1;
constexpr std::uint16_t kHalvik = 2;
constexpr std::uint16_t kBrenner = 3;  // a racing outfit: no dealer sells its cars

// The cars differ in character but have about the same power for their weight, so that they can
// race each other.

CarDescription arden_coupe() {
    // Much of this car is the defaults themselves: 1080 kg, 250 Nm at 4500 rpm, rear drive and the
    // coupe body. Changing a default in CarDescription therefore changes this car, and others
    // wherever they leave that field alone.
    CarDescription car;
    car.label = "arden_coupe_99";
    car.model = "arden_coupe";
    car.name = "Arden Coupe";
    car.grade = "2.5 S";
    car.maker = kArden;
    car.year = 1999;
    car.price = 24500;
    car.racing_tyres = true;
    car.engine.layout = "L6";
    car.engine.displacement_cc = 2494;
    return car;
}

CarDescription arden_hatch() {
    CarDescription car;
    car.label = "arden_wren_01";
    car.model = "arden_wren";
    car.name = "Arden Wren";
    car.grade = "Sport";
    car.maker = kArden;
    car.year = 2001;
    car.price = 14800;
    car.style = BodyStyle::hatchback;
    car.length_mm = 3850;
    car.width_mm = 1690;
    car.height_mm = 1410;
    car.wheelbase_mm = 2450;
    car.track_mm = 1460;
    car.weight_kg = 950;
    car.front_weight_percent = 60;
    car.drag_coefficient = 0.32;
    // Both axles get the same size. The radius comes to 16 * 0.0127 + 205 * 50 * 1e-5 = 0.3057 m.
    car.front_tyres = car.rear_tyres = {205, 50, 16};
    // Above the default 0.96 but still below the rear's 1.14, so the car still tends to run wide
    // rather than spin.
    car.front_grip = 1.0;
    car.engine.displacement_cc = 1998;
    // Power at the limiter, where torque is 80 % of the peak, shows the balance between the cars:
    // 172 Nm at 7500 rpm is about 135 kW, or 142 W per kg here. The saloon has the least, 132 W
    // per kg. A change to torque, rev limit or weight shifts this.
    car.engine.torque_nm = 215;
    car.engine.torque_rpm = 5500;
    car.engine.rev_limit_rpm = 7500;
    car.engine.sound_id = 2;
    car.drive = data::kDriveFF;
    car.ratios = {3.1, 2.05, 1.48, 1.14, 0.92};
    car.final_drive = 4.1;
    return car;
}

CarDescription arden_roadster() {
    CarDescription car;
    // The database looks this label up to derive its rally entry, so the two have to change
    // together.
    car.label = "arden_lark_00";
    car.model = "arden_lark";
    car.name = "Arden Lark";
    car.grade = "Roadster";
    car.maker = kArden;
    car.price = 9600;
    // Rally, despite the roadster body: the car comes with dirt tyres.
    car.category = 2;
    car.style = BodyStyle::roadster;
    car.length_mm = 3950;
    car.width_mm = 1700;
    car.height_mm = 1220;
    car.wheelbase_mm = 2380;
    car.track_mm = 1460;
    car.ride_height_mm = 115;
    car.weight_kg = 890;
    car.front_weight_percent = 51;
    car.drag_coefficient = 0.36;
    car.front_tyres = car.rear_tyres = {205, 50, 16};
    car.engine.displacement_cc = 1839;
    car.engine.torque_nm = 195;
    car.engine.torque_rpm = 5000;
    car.engine.rev_limit_rpm = 7500;
    car.engine.sound_id = 2;
    car.ratios = {3.3, 2.25, 1.65, 1.28, 1.04, 0.88};
    car.final_drive = 4.1;
    return car;
}

CarDescription halvik_rally() {
    CarDescription car;
    car.label = "halvik_fjell_00";
    car.model = "halvik_fjell";
    car.name = "Halvik Fjell";
    car.grade = "Turbo 4";
    car.maker = kHalvik;
    car.price = 29900;
    car.style = BodyStyle::rally;
    car.length_mm = 4250;
    car.width_mm = 1760;
    car.height_mm = 1400;
    car.wheelbase_mm = 2520;
    car.ride_height_mm = 140;
    car.weight_kg = 1210;
    car.front_weight_percent = 56;
    car.drag_coefficient = 0.35;
    car.engine.displacement_cc = 1994;
    car.engine.torque_nm = 290;
    car.engine.torque_rpm = 4000;
    // Not 0, so the engine has a turbo. The 290 Nm already include its full boost.
    car.engine.boost_bar = 0.8;
    car.engine.sound_id = 3;
    car.drive = data::kDrive4WD;
    return car;
}

CarDescription halvik_mid_engined() {
    CarDescription car;
    car.label = "halvik_stilett_01";
    car.model = "halvik_stilett";
    car.name = "Brenner Stilett";
    car.grade = "V6";
    car.maker = kBrenner;
    car.year = 2001;
    car.price = 46000;
    car.flags = 0x03;          // a works car: not sold, and never for sale
    car.tuning_parts = false;  // nor tuned by anyone but its works
    car.style = BodyStyle::mid_engined;
    car.length_mm = 4150;
    car.width_mm = 1820;
    car.height_mm = 1160;
    car.wheelbase_mm = 2500;
    car.track_mm = 1540;
    car.ride_height_mm = 110;
    car.weight_kg = 1100;
    car.front_weight_percent = 45;
    car.drag_coefficient = 0.34;
    // The rear tyres are 40 mm wider but of a lower aspect, which keeps the radii close: 0.313 m
    // in front and 0.318 m behind.
    car.front_tyres = {215, 45, 17};
    car.rear_tyres = {255, 40, 17};
    car.front_grip = 0.91;
    car.engine.layout = "V6";
    car.engine.displacement_cc = 2296;
    car.engine.torque_nm = 225;
    car.engine.torque_rpm = 6000;
    car.engine.rev_limit_rpm = 8000;
    car.engine.sound_id = 1;
    car.drive = data::kDriveMR;
    car.ratios = {3.4, 2.4, 1.8, 1.42, 1.15, 0.95};
    // The stock gearbox thus starts from a slider at 250 km/h, not from the ratios above.
    car.slider_top_kmh = 250;
    return car;
}

CarDescription halvik_saloon() {
    CarDescription car;
    car.label = "halvik_jarl_98";
    car.model = "halvik_jarl";
    car.name = "Halvik Jarl";
    car.grade = "V8";
    car.maker = kHalvik;
    car.year = 1998;
    car.price = 38200;
    car.flags = 0x04;  // its wheels are part of the homologation
    car.style = BodyStyle::saloon;
    car.length_mm = 4700;
    car.width_mm = 1810;
    car.height_mm = 1390;
    car.wheelbase_mm = 2760;
    car.track_mm = 1540;
    car.ride_height_mm = 130;
    car.weight_kg = 1390;
    car.front_weight_percent = 53;
    car.drag_coefficient = 0.31;
    car.front_tyres = car.rear_tyres = {255, 40, 18};
    car.engine.layout = "V8";
    car.engine.displacement_cc = 3968;
    car.engine.torque_nm = 365;
    car.engine.torque_rpm = 3500;
    car.engine.idle_rpm = 800;
    car.engine.rev_limit_rpm = 6000;
    car.engine.sound_id = 4;
    car.ratios = {3.2, 2.0, 1.42, 1.08, 0.85};
    // Long gearing for an engine that stops at 6000 rpm: in fifth, 0.85 * 3.6 on wheels of 0.331 m
    // radius still reaches about 244 km/h.
    car.final_drive = 3.6;
    return car;
}

}  // namespace

/// Two parabolas that meet at the peak: 60 % of it at 1000 rpm, 80 % at the limiter.
double EngineDescription::torque_at(int rpm) const {
    // The distance from the peak is scaled to 1 at 1000 rpm or at the limiter, and its square sets
    // the loss. Below 1000 rpm the curve goes on falling: a 250 Nm engine with its peak at 4500
    // rpm has 150 Nm at 1000 and about 144 at 900. The peak must lie strictly between 1000 rpm and
    // the limiter, or a divisor becomes 0.
    const bool rising = rpm < torque_rpm;
    const double away =
        static_cast<double>(rpm - torque_rpm) / ((rising ? 1000 : rev_limit_rpm) - torque_rpm);
    return torque_nm * (1 - (rising ? 0.4 : 0.2) * away * away);
}

const std::vector<Maker>& sample_makers() {
    static const std::vector<Maker> kMakers = {
        {kArden, "Arden", "uk"}, {kHalvik, "Halvik", "de"}, {kBrenner, "Brenner Works", ""}};
    return kMakers;
}

const std::vector<CarDescription>& sample_cars() {
    // The first entry is the default car, and regulation records list the cars in this order.
    static const std::vector<CarDescription> kCars = {
        arden_coupe(),  arden_hatch(),        arden_roadster(),
        halvik_rally(), halvik_mid_engined(), halvik_saloon(),
    };
    return kCars;
}

const Maker& sample_maker(std::uint16_t number) {
    // Takes the first match, so numbers have to be unique.
    const auto found = std::ranges::find(sample_makers(), number, &Maker::number);
    if (found == sample_makers().end()) {
        throw std::invalid_argument("no sample maker " + std::to_string(number));
    }
    return *found;
}

const CarDescription& sample_car(std::string_view label) {
    // The label has to match exactly, case included.
    const auto found = std::ranges::find(sample_cars(), label, &CarDescription::label);
    if (found == sample_cars().end()) {
        throw std::invalid_argument("no sample car " + std::string(label));
    }
    return *found;
}

}  // namespace trov::sample
