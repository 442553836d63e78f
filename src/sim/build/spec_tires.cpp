/*
 * Fills the tyre fields of a `SpecBlock`, front axle first. `read_axle` follows the 64-bit ids in
 * an axle's tyre record to its compound, force and size records, and `read_variant` joins one
 * compound and one force record into a `SpecTire`. A zero slip angle or grip counts as left open,
 * and `read_tires` fills it in once both axles are read.
 */
#include <algorithm>

#include "data/tables/part_layout.h"
#include "sim/build/spec_parts.h"

namespace trov::sim::exact {
namespace {

using data::RawRecord;
using data::TableId;

namespace compound_field {
constexpr std::size_t kGripScale = 8;
constexpr std::size_t kSlipAngle = 9;
// The curves lie end to end: 4 points fill bytes 10 to 17, 8 points 18 to 33, the two slip curves
// 18 bytes each up to 69, and 6 points 70 to 81.
constexpr std::size_t kLoadCurve = 10;
constexpr std::size_t kSideCurve = 18;
constexpr std::size_t kDrivingCurve = 34;
constexpr std::size_t kBrakingCurve = 52;
constexpr std::size_t kSecondSideCurve = 70;
constexpr std::size_t kWearRate = 82;
}  // namespace compound_field

/// A force record has the grip on ten materials, then on the marked forms of three of them.
constexpr std::size_t kForcesAt = 8;
constexpr std::size_t kMaterials = 10;
constexpr std::size_t kFirstMarkedClass = 12;
// Marked classes 12, 13 and 14 stand for materials 0, 1 and 9 in turn.
constexpr std::array<std::size_t, 3> kMarkedMaterials = {0, 1, 9};

constexpr std::uint8_t kDefaultSlipAngle = 45;

SpecSlipCurve read_slip_curve(const RawRecord& compound, std::size_t offset) {
    return {read_curve<6>(compound, offset), read_bytes<6>(compound, offset + 12)};
}

SpecTire read_variant(const RawRecord& compound, const RawRecord& forces) {
    using namespace compound_field;
    // Starts at zero because the record has no grip for classes 10 and 11, which the copies below
    // skip.
    SpecTire tire{};
    tire.grip_scale = compound.u8(kGripScale);
    tire.slip_angle = compound.u8(kSlipAngle);
    tire.curve_a = read_curve<8>(compound, kSideCurve);
    tire.curve_b = read_slip_curve(compound, kDrivingCurve);
    tire.curve_c = read_slip_curve(compound, kBrakingCurve);
    tire.curve_d = read_curve<4>(compound, kLoadCurve);
    tire.curve_e = read_curve<6>(compound, kSecondSideCurve);
    tire.wear_rate = compound.u8(kWearRate);
    std::ranges::copy(read_bytes<kMaterials>(forces, kForcesAt), tire.force.begin());
    std::ranges::copy(read_bytes<kMarkedMaterials.size()>(forces, kForcesAt + kMaterials),
                      tire.force.begin() + kFirstMarkedClass);
    return tire;
}

void read_axle(const Parts& parts, TableId table, int axle, SpecBlock& spec) {
    const RawRecord record = parts[table];
    const auto linked = [&](TableId target, std::size_t offset) {
        return parts.database.raw(target, record.u64(offset));
    };
    for (std::size_t variant = 0; variant < kTireVariants; ++variant) {
        // Each axle's variants lie together, so those of the rear axle start at `kTireVariants`.
        spec.tire[kTireVariants * axle + variant] =
            read_variant(linked(TableId::tire_compound, data::tire_field::kCompounds + 8 * variant),
                         linked(TableId::tire_force_vol, data::tire_field::kForces + 8 * variant));
    }
    const RawRecord size = linked(TableId::tire_size, data::tire_field::kTireSize);
    spec.tire_rim[axle] = size.u8(data::tire_size_field::kRim);
    spec.tire_aspect[axle] = size.u8(data::tire_size_field::kAspect);
    spec.tire_width[axle] = size.u8(data::tire_size_field::kWidth);
}

void fill_in(std::uint8_t& value, std::uint8_t fallback) {
    if (value == 0) {
        value = fallback;
    }
}

}  // namespace

void read_tires(const Parts& parts, SpecBlock& spec) {
    read_axle(parts, TableId::front_tire, 0, spec);
    read_axle(parts, TableId::rear_tire, 1, spec);

    // What a variant leaves open comes from the first one, that of the front axle.
    SpecTire& first = spec.tire[0];
    // The first variant has to be completed before the loop below, which copies from it. A marked
    // grip left open there takes that of its plain material; in the other variants it takes the
    // first one's marked grip, not their own plain one.
    for (std::size_t i = 0; i < kMarkedMaterials.size(); ++i) {
        fill_in(first.force[kFirstMarkedClass + i], first.force[kMarkedMaterials[i]]);
    }
    for (SpecTire& tire : spec.tire) {
        fill_in(tire.slip_angle, kDefaultSlipAngle);
        for (std::size_t surface = 0; surface < tire.force.size(); ++surface) {
            fill_in(tire.force[surface], first.force[surface]);
        }
    }
}

}  // namespace trov::sim::exact
