#include "sample/mods/sample_mod.h"

#include <cmath>

#include "sample/mods/mod_ini.h"
#include "video/png.h"

namespace trov::sample {
namespace {

/// Built on the sample's coupe: lighter, stronger, on wider tyres, with its own lamps.
constexpr const char* kCoupe = R"([car]
label = corvan_zr
name = Corvan ZR
maker = Corvan
donor = arden_coupe_99
year = 2003
price = 42000

[body]
weight_kg = 1080
front_weight_pct = 52
length_mm = 4380
width_mm = 1790

[powertrain]
power_kw = 210
max_rpm = 8200
idle_rpm = 900
curve = 1000:190, 2500:250, 4000:300, 5500:320, 7000:300, 8200:260
layout = I4
aspiration = turbo

[drivetrain]
gears = 3.3, 2.1, 1.5, 1.15, 0.92, 0.78
final_drive = 4.1

[tires]
front = 225/40R18
rear = 245/40R18
grip_pct = 104

[lamps]
tail = -0.62 0.72 -2.15 color 1 0.1 0.1, 0.62 0.72 -2.15 color 1 0.1 0.1

[paints]
Corvan Orange = #E8601C
Night Grey = #30343A
Glacier White = #EEF1F4

[dealer]
description = A light coupe with a turbo four and a six-speed box.
picture = pictures/zr.png
thumb = pictures/zr_thumb.png
logo = pictures/zr_logo.png

[arcade]
class = auto

; Raw changes: a little more front brake.
[raw.brake]
17 = 30
)";

/// An electric car without a curve of its own: flat torque, then tapering power.
constexpr const char* kElectric = R"([car]
label = corvan_volt
name = Corvan Volt
maker = Corvan
donor = arden_coupe_99
year = 2006
price = 38000

[body]
weight_kg = 1420

[powertrain]
type = electric
torque_nm = 380
power_kw = 160
max_rpm = 14000
regen_g = 0.25

[drivetrain]
drive = FF
gears = 8.2

[paints]
Volt Blue = #1D6FD1
Silver = #B8BCC2

[sound]
whine_order = 2.2
whine_level = 1.3
inverter_level = 0.8
)";

constexpr const char* kMaker = R"([maker]
name = Corvan
region = uk
description = A small maker of light coupes and quiet city cars.
icon = pictures/corvan_icon.png
logo = pictures/corvan_logo.png
)";

constexpr const char* kCourse = R"([course]
name = Crest Park Club
surface = tarmac
icon = pictures/crestclub_icon.png
map = pictures/crestclub_map.png
)";

constexpr const char* kLivery = R"([livery]
name = Sunset Stripe
author = Trovale sample
model = arden_coupe
color = #F29A2E
)";

/// Single races with their own lineups, and a tuned car.
constexpr const char* kSprints = R"([event]
title = Corvan Sprints
description = Two short races against the disc's coupes and a tuned Corvan.
prizes = 4000, 2500, 1500, 1000, 500, 300
prize_cars = corvan_zr:0

[entry]
license = none

[field]
opponents = arden_wren_01, halvik_fjell_00, tune:hot:1, arden_lark_00

[race1]
course = crestpark
laps = 2
skill = normal
start = rolling

[race2]
course = mod_crestclub
laps = 3
start = standing
opponents = halvik_jarl_98, tune:hot, arden_wren_01
tire_wear = off

[tune:hot]
car = corvan_zr
parts = tir_sports, muf_sports
)";

/// A championship of three rounds for points.
constexpr const char* kCup = R"([event]
title = Coast Cup
description = Three rounds by the sea, for points.
championship = yes
league = beginner
picture = pictures/coast_cup.png
icon = pictures/coast_cup_icon.png
prizes = 8000, 5000, 3000, 2000, 1000, 500
bonus = 20000
points = 10, 8, 6, 5, 4, 3

[field]
opponents = arden_wren_01, halvik_stilett_01, corvan_volt, halvik_jarl_98, arden_lark_00

[race1]
course = harbour
laps = 2

[race2]
course = crestpark
laps = 2
catch_up = on

[race3]
course = harbour
laps = 3
grid = listed
place = 4
)";

/// A wheel of a brand that the disc's wheel shop sells, on one of the disc's rims. Without a
/// picture of its own, the shop shows a thumbnail of its rim.
constexpr const char* kDiscBrandWheel = R"([wheel]
label = corvan_five
brand = Trovale
model = disc:classic5
)";

/// A wheel of a brand of its own, which gets a tile in the shop with its logo.
constexpr const char* kBrandWheel = R"([wheel]
label = corvan_mesh
brand = Corvan Wheels
model = disc:turbine10
picture = pictures/corvan_mesh.png

[brand]
logo = pictures/corvan_wheels.png
)";

/// A wheel that no shop sells; cars of the mod may still wear it.
constexpr const char* kSpareWheel = R"([wheel]
label = corvan_spare
for_sale = no
model = disc:classic5
)";

Bytes text_bytes(std::string_view text) {
    return to_bytes(as_bytes(text));
}

/// A flat picture with a lighter band across its middle.
Bytes banded_png(std::uint32_t width, std::uint32_t height, std::uint32_t colour) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t{width} * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        const bool band = y > height / 3 && y < height * 2 / 3;
        for (std::uint32_t x = 0; x < width; ++x) {
            pixels.push_back(band ? (colour | 0x00404040u) : colour);
        }
    }
    return video::encode_png(width, height, pixels);
}

/// Spokes of a wheel seen face on, on a transparent ground.
Bytes spoked_png(std::uint32_t side, int spokes, std::uint32_t colour) {
    std::vector<std::uint32_t> pixels;
    const float half = static_cast<float>(side) / 2;
    for (std::uint32_t y = 0; y < side; ++y) {
        for (std::uint32_t x = 0; x < side; ++x) {
            const float dx = (static_cast<float>(x) - half) / half;
            const float dy = (static_cast<float>(y) - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float turn = std::atan2(dy, dx) * static_cast<float>(spokes) / 6.2831853f;
            const bool spoke = std::abs(turn - std::round(turn)) < 0.15f;
            const bool rim = r > 0.75f && r < 0.95f;
            pixels.push_back(r >= 0.95f ? 0u : rim || spoke || r < 0.2f ? colour : 0xFF202020u);
        }
    }
    return video::encode_png(side, side, pixels);
}

/// Sky over grass, with a road curving up from the bottom left.
Bytes road_png(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t{width} * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(height);
        for (std::uint32_t x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(width);
            const float road_u = 0.2f + 0.6f * (1 - v) * (1 - v);
            const bool road = v > 0.35f && std::abs(u - road_u) < 0.05f + 0.1f * v;
            const std::uint32_t ground = v < 0.35f ? 0xFFE0B486u : 0xFF2A6A36u;
            pixels.push_back(road ? 0xFF40403Au : ground);
        }
    }
    return video::encode_png(width, height, pixels);
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> sample_mod_files(Bytes course) {
    return {
        {"mod.ini", mod_ini("Sample Garage",
                            "Two cars, a maker, a course, a livery, two events and three wheels "
                            "for the sample disc.")},
        {"cars/corvan_zr.ini", text_bytes(kCoupe)},
        {"cars/corvan_volt.ini", text_bytes(kElectric)},
        {"makers/corvan.ini", text_bytes(kMaker)},
        {"courses/mod_crestclub.ini", text_bytes(kCourse)},
        {"files/courses/US/mod_crestclub", std::move(course)},
        {"liveries/sunset_stripe/livery.ini", text_bytes(kLivery)},
        {"events/corvan_sprints.ini", text_bytes(kSprints)},
        {"events/coast_cup.ini", text_bytes(kCup)},
        {"wheels/corvan_five.ini", text_bytes(kDiscBrandWheel)},
        {"wheels/corvan_mesh.ini", text_bytes(kBrandWheel)},
        {"wheels/corvan_spare.ini", text_bytes(kSpareWheel)},
        {"pictures/zr.png", banded_png(256, 128, 0xFF1C60E8)},
        {"pictures/zr_thumb.png", banded_png(96, 48, 0xFF1C60E8)},
        {"pictures/zr_logo.png", banded_png(128, 64, 0xFF202020)},
        {"pictures/corvan_icon.png", banded_png(96, 48, 0xFF3A2418)},
        {"pictures/corvan_logo.png", banded_png(128, 64, 0xFF3A2418)},
        {"pictures/corvan_mesh.png", spoked_png(64, 12, 0xFFD0C8C0)},
        {"pictures/corvan_wheels.png", banded_png(96, 48, 0xFF1C70F0)},
        {"pictures/coast_cup.png", banded_png(320, 224, 0xFF8A5A20)},
        {"pictures/coast_cup_icon.png", banded_png(96, 48, 0xFF8A5A20)},
        {"pictures/crestclub_icon.png", road_png(56, 30)},
        {"pictures/crestclub_map.png", road_png(170, 90)},
    };
}

}  // namespace trov::sample
