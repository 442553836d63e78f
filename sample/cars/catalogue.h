#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/database/parts.h"

namespace trov::sample {

struct Maker {
    std::uint16_t number;
    std::string name;
    std::string country;  ///< "uk", "jp" and "aus" put the driver on the right; empty: no dealer
};

enum class BodyStyle { coupe, hatchback, roadster, rally, mid_engined, saloon };

struct TyreSize {
    int width_mm = 225;  ///< a multiple of 5, like the aspect
    int aspect_percent = 45;
    int rim_inches = 17;

    double radius_m() const { return rim_inches * 0.0127 + width_mm * aspect_percent * 1e-5; }
};

struct EngineDescription {
    std::string layout = "L4";
    int displacement_cc = 2000;
    double torque_nm = 250;  ///< the peak, at full boost
    int torque_rpm = 4500;   ///< a multiple of 500, like the rev limit
    int idle_rpm = 900;
    int rev_limit_rpm = 7000;
    double boost_bar = 0;  ///< 0 without a turbo
    std::uint16_t sound_id = 1;

    double torque_at(int rpm) const;
};

/// A car in physical units; the database's records and the car's model both derive from it.
struct CarDescription {
    std::string label;
    std::string model;  ///< the name of its model files
    std::string name;
    std::string grade;
    std::uint16_t maker = 1;
    int year = 2000;
    int price = 20000;
    /// What the career may do with it: 0x01 not sold by dealers, 0x02 not for sale by the
    /// player, 0x04 its wheels stay.
    std::uint8_t flags = 0;
    std::uint8_t category = 0;  ///< 0 production, 1 race, 2 rally (comes with dirt tyres)
    std::uint8_t region = 0;    ///< where it is offered; 0 everywhere
    /// Also the shop's racing tyres, from super hard to super soft.
    bool racing_tyres = false;
    /// False: the tune shop sells no upgrades for it, only tyres.
    bool tuning_parts = true;
    BodyStyle style = BodyStyle::coupe;

    int length_mm = 4300;  ///< centred on the middle of the wheelbase
    int width_mm = 1750;
    int height_mm = 1300;
    int wheelbase_mm = 2550;
    int track_mm = 1500;
    int ride_height_mm = 120;
    int weight_kg = 1080;  ///< without the driver and fuel
    int front_weight_percent = 52;
    double drag_coefficient = 0.33;
    TyreSize front_tyres;
    TyreSize rear_tyres;
    /// Each axle's grip, from 0.9 to 1.15. More at the rear makes a car run wide rather than spin.
    double front_grip = 0.96;
    double rear_grip = 1.14;

    EngineDescription engine;
    data::DriveType drive = data::kDriveFR;
    std::vector<double> ratios = {3.3, 2.05, 1.45, 1.1, 0.87};
    double final_drive = 4.0;
    /// Not 0: the stock gearbox has a slider, which starts at this top speed, instead of `ratios`.
    int slider_top_kmh = 0;
};

const std::vector<Maker>& sample_makers();
/// The first is the default car.
const std::vector<CarDescription>& sample_cars();

/// Both throw std::invalid_argument for one that is not there.
const Maker& sample_maker(std::uint16_t number);
const CarDescription& sample_car(std::string_view label);

}  // namespace trov::sample
