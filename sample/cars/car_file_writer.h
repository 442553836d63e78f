#pragma once

// The binary layouts of a car's model file, of loose wheels and of the brake pictures.

#include <array>
#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"
#include "core/maths/vec.h"
#include "model/car/lamps/car_lamps.h"
#include "race/camera/car_camera_mounts.h"

namespace trov::sample {

/// One axle's brake, as the information section stores it.
struct BrakeEntry {
    std::int32_t caliper = -1;  ///< A kind of "race/brake.bin"; -1 for none.
    std::int32_t disc = -1;
    float radius = 0;  ///< Half the side of the disc's square, in metres.
    float offset = 0;  ///< Of the disc's plane from the hub, toward the car's middle.
    float caliper_degrees = 0;
};

/// The car information section ("ZVCI").
struct CarInfo {
    std::array<BrakeEntry, 2> brakes;  ///< Front, rear.
    race::CarLampSet lamps;
    std::vector<Vec3> spark_points;
    std::vector<race::CarMount> cameras;  ///< The bumper view's first, the chase view's second.
};

struct CarFileSections {
    Bytes info;
    Bytes model;  ///< A ZVM1 model.
    Bytes tyre;
    Bytes wheel;
};

Bytes write_car_info(const CarInfo& info);
/// A tyre section around a Tex1 set of tread pictures. Flag bit 0 lets a fast tyre smear its tread
/// on the side the eye sees, bit 1 on both sides.
Bytes write_tyre_section(Bytes textures, std::uint32_t repeats, std::uint32_t flags,
                         float shininess);
/// A wheel container around a ZVM1 rim.
Bytes write_wheel_file(const Bytes& model);
Bytes write_car_file(const CarFileSections& sections);

struct BrakeBin {
    Bytes textures;  ///< Discs first, then calipers, then the glow.
    std::vector<std::uint32_t> discs;
    std::vector<std::array<float, 4>> calipers;  ///< Half z, half y, centre z, centre y.
    std::int32_t caliper_texture_base = 0;
    std::int32_t glow_texture = -1;
};

Bytes write_brake_bin(const BrakeBin& brakes);

}  // namespace trov::sample
