/*
 * Translates between a converted car and the byte block in which the console keeps its parameters.
 * `write_block` lets `store_image` lay out a whole car, cuts the block out of that image and then
 * patches in the values and curve addresses that the image lacks. `read_params` goes the other way
 * by placing the block in an otherwise zero image, and gives back the `Params` alone.
 */
#include <algorithm>

#include "core/bytes/bytes.h"
#include "sim/build/convert/conversion.h"

namespace trov::sim::exact {
namespace {

// The parts of the block that no field of a car mirrors.
constexpr std::uint32_t kFrontWeightAt = 36;
constexpr std::uint32_t kModifyFlagAt = 51;
constexpr std::uint32_t kSidewallAt = 652;
constexpr std::uint32_t kUnsprungMassAt = 752;
constexpr std::uint32_t kSuspensionSize = 68;
constexpr std::uint32_t kDragCoefficientAt = 3676;
constexpr std::uint32_t kTiresAt = 920;
constexpr std::uint32_t kTireSize = 436;

/// A curve's header holds its point count and then the console addresses of its two arrays.
struct CurvePlace {
    std::uint32_t header;
    std::uint32_t x;
    std::uint32_t y;
};

constexpr CurvePlace kCarCurves[] = {
    {92, 104, 128},  {152, 164, 188}, {212, 224, 248},  // steering
    {312, 324, 388},                                    // torque
    {832, 856, 888}, {844, 872, 904},                   // camber grip
};

// Its x array, at 224, is the one the curve before it in the tyre list uses.
constexpr CurvePlace kCombinedLimitCurve = {332, 224, 344};
constexpr CurvePlace kTireCurves[] = {
    {72, 84, 116}, {152, 164, 188}, {212, 224, 272}, kCombinedLimitCurve, {392, 404, 420},
};

// The point count at `header` is left alone. For the torque curve, the word at 316 receives
// `address + 324` and the word at 320 receives `address + 388`.
void link_curve(ParamBlock& block, std::uint32_t address, std::uint32_t record, CurvePlace place) {
    store_le<std::uint32_t>(block, record + place.header + 4, address + record + place.x);
    store_le<std::uint32_t>(block, record + place.header + 8, address + record + place.y);
}

void link_curves(ParamBlock& block, const Conversion& c) {
    for (const CurvePlace& place : kCarCurves) {
        link_curve(block, c.inputs.address, 0, place);
    }
    for (std::uint32_t t = 0; t < kTireRecords; ++t) {
        if (!c.tire_used[t]) {
            continue;
        }
        // Offsets in `kTireCurves` count from here; tyre 1 starts at 920 + 436 = 1356.
        const std::uint32_t record = kTiresAt + kTireSize * t;
        for (const CurvePlace& place : kTireCurves) {
            link_curve(block, c.inputs.address, record, place);
        }
        // `curve_d` is a bare list of ordinates over the x values of `curve_c` and has no count of
        // its own, so the header takes the count of `curve_c`.
        store_le<std::int16_t>(block, record + kCombinedLimitCurve.header, c.p.tire[t].curve_c.n);
    }
}

}  // namespace

ParamBlock write_block(const Conversion& c) {
    Car car;
    car.p = c.p;
    car.aids = c.aids;
    CarImage image{};
    store_image(car, image.data());
    ParamBlock block;
    std::copy_n(image.begin() + kParamsImageOffset, block.size(), block.begin());

    // The patches have to come after the copy, which fills the whole block and would overwrite
    // them.
    store_le<F>(block, kFrontWeightAt, c.front_weight);
    block[kModifyFlagAt] = c.spec.modify_flag;
    store_le<PerAxle<F>>(block, kSidewallAt, c.sidewall);
    for (std::uint32_t axle = 0; axle < kAxles; ++axle) {
        store_le<F>(block, kUnsprungMassAt + kSuspensionSize * axle, c.unsprung_mass[axle]);
    }
    store_le<F>(block, kDragCoefficientAt, c.drag_coefficient);
    link_curves(block, c);
    return block;
}

Params read_params(const ParamBlock& block) {
    CarImage image{};
    std::ranges::copy(block, image.begin() + kParamsImageOffset);
    Car car;
    load_image(car, image.data());
    return car.p;
}

}  // namespace trov::sim::exact
