/*
 * Writes the program's values into a course's effect records and turns the work of tyres into
 * puffs of smoke. A tyre's surface class selects a kind, and the kind selects the record that
 * gives colour, size and duration. `smoke` asks `smokes` before it touches the generator, because
 * the number and order of draws affect what the race draws next. `TyreSmoke` keeps only a view of
 * the block and reads the records anew for each puff.
 */
#include "sim/race/tyre_smoke.h"

#include <algorithm>

#include "sim/car/arithmetic.h"
#include "sim/car/tyre/flaps.h"
#include "sim/car/units.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {
namespace {

// The effect records within the environment block.
constexpr std::uint64_t kRecordsAt = 1232;
constexpr std::uint64_t kRecordSize = 68;
constexpr std::uint32_t kProgramRecords = 11;
// Covers the eleven records that the program fills, which end at 1232 + 11 * 68 = 1980. The
// ambient light lies beyond this, so the constructor of `TyreSmoke` makes its own check.
constexpr std::size_t kShortestBlock = 1992;
constexpr std::size_t kAmbientAt = 2320;

/// Offsets within a record. Only the scene reads those without a name of their own here.
namespace at {
constexpr std::size_t kColour = 0;
constexpr std::size_t kThreshold = 12;
constexpr std::size_t kSize = 16;
constexpr std::size_t kDuration = 24;
constexpr std::size_t kMix = 48;
constexpr std::size_t kGrowth = 64;
}  // namespace at

constexpr F kFaintestEmission = ee::bits(0x3A831270);  // Just above 0.001.
constexpr F kPointTwo = ee::bits(0x3E4CCCCD);
constexpr F kPointThree = ee::bits(0x3E99999A);
constexpr F kLargestByte = F(255);

[[noreturn]] void throw_too_short() {
    throw std::runtime_error("course: the Env0 block is too short for the tyre effects");
}

// The sum is made in 64 bits, so even a huge kind from the program's table cannot wrap round to a
// small offset and pass the size check. Kind 2 lies at 1368.
std::uint64_t record_offset(std::uint32_t kind) {
    return kRecordsAt + kRecordSize * kind;
}

F word(ByteSpan bytes, std::size_t offset) {
    return ee::bits(read_u32(bytes, offset));
}

void write_record(std::span<std::uint8_t> record, ByteSpan values, const Behaviour& behaviour) {
    const auto put = [record](std::size_t offset, F value) {
        store_le<std::uint32_t>(record, offset, value.bits);
    };
    // `smokes` refuses a record whose threshold is below 0.01, so such a record is switched on
    // here. Other thresholds stay, as does the colour, which is not written at all.
    if (word(record, at::kThreshold) < kHundredth) {
        put(at::kThreshold, kOne);
    }
    put(at::kSize, F(values[0]) * kHundredth);
    put(20, F(values[1]) * kTenth(behaviour));
    put(at::kDuration, F(values[2]) * kHundredth);
    put(28, F(values[3]));
    put(32, F(values[4]) * kHundredth);
    put(44, F(values[5]) * kHundredth);
    put(at::kMix, F(values[6]) * kHundredth);
    // Stored as an integer, not a float like the values above; `scatter` reads back its lowest
    // byte.
    store_le<std::uint32_t>(record, at::kGrowth, values[7]);
}

/// The record's colour under the light that falls on the road, with 128 for one.
std::array<std::uint8_t, 4> lit_colour(ByteSpan record, F ambient, F road_light) {
    // The road's light fills only what the ambient light leaves: ambient 0.25 and road light 0.5
    // give 0.25 + 0.5 * 0.75 = 0.625, and a colour level of 1 becomes 80. The fourth byte stays 0.
    const F light = ambient + road_light * (kOne - ambient);
    std::array<std::uint8_t, 4> colour{};
    for (std::size_t i = 0; i < 3; ++i) {
        const F level = non_negative(word(record, at::kColour + 4 * i) * light * F(128));
        colour[i] = ee::to_int(at_most(level + kHalf, kLargestByte));
    }
    return colour;
}

/// The order of these draws is part of a race's result.
void scatter(SmokePuff& puff, ByteSpan record, Vu0Random& random) {
    // A draw of 0.2 keeps the record's duration, and one of 0.7 makes it 15 percent longer.
    puff.duration =
        word(record, at::kDuration) * (kOne + (vu0_random(random) - kPointTwo) * kPointThree);
    puff.angle = vu0_random(random) * F(360);
    // The cap at 255 comes before the scaling by 256, so the largest result is 65280 and fits the
    // puff's 16 bits.
    const F growth = kOne + vu0_random(random) * (F(record[at::kGrowth]) + kPointTwo);
    puff.growth = ee::to_int(at_most(growth, kLargestByte) * F(256));
    puff.phase = ee::to_int(vu0_random(random) * F(64));
    puff.shade = ee::to_int((kOne + (vu0_random(random) - kHalf) * kPointTwo) * F(128));
}

}  // namespace

void write_tyre_effects(Bytes& env0, const ProgramData& program) {
    if (env0.size() < kShortestBlock) {
        throw_too_short();
    }
    for (std::uint32_t kind = 0; kind < kProgramRecords; ++kind) {
        write_record(std::span(env0).subspan(record_offset(kind), kRecordSize),
                     program.at(ProgramData::Table::effect_params, 8 * kind, 8), program.behaviour);
    }
}

TyreSmoke::TyreSmoke(const ProgramData& program, ByteSpan env0) : env0_(env0) {
    for (std::uint32_t i = 0; i < effect_kinds_.size(); ++i) {
        effect_kinds_[i] = program.w(ProgramData::Table::effect_kinds, 4 * i);
    }
    for (std::uint32_t i = 0; i < effect_scales_.size(); ++i) {
        effect_scales_[i] = ee::bits(program.w(ProgramData::Table::effect_scales, 4 * i));
    }
    // Checking the highest kind in the table once covers the slices that `smokes` and `smoke` take
    // later without a check of their own.
    if (!fits(env0, kAmbientAt, sizeof(F)) ||
        !fits(env0, record_offset(std::ranges::max(effect_kinds_)), kRecordSize)) {
        throw_too_short();
    }
}

std::uint32_t TyreSmoke::kind_of(std::uint32_t surface) const {
    // The remainder keeps the index within the sixteen entries: class 18 uses entry 2.
    return effect_kinds_[surface % effect_kinds_.size()];
}

bool TyreSmoke::smokes(std::uint32_t surface, F smoke_emit) const {
    if (smoke_emit < kFaintestEmission) {
        return false;
    }
    const ByteSpan record = slice(env0_, record_offset(kind_of(surface)), kRecordSize);
    // The threshold serves only as a switch here; the emission is not compared with it.
    return !(word(record, at::kThreshold) < kHundredth);
}

std::optional<SmokePuff> TyreSmoke::smoke(int car, const TyreEffect& tyre,
                                          Vu0Random& random) const {
    if (!smokes(tyre.surface, tyre.smoke_emit)) {
        return std::nullopt;
    }
    const std::uint32_t kind = kind_of(tyre.surface);
    const ByteSpan record = slice(env0_, record_offset(kind), kRecordSize);
    // The first of the six draws. A draw of 0.5 gives class 4, and the cap keeps a draw of 1 from
    // reading past the eight scales.
    const int size_class = std::min(ee::to_int(vu0_random(random) * F(8)), 7);
    const F strength = tyre.smoke_emit * effect_scales_[size_class];
    const Vec3& normal = tyre.normal;
    // Class 3 on wheel 1 gives variant 0x23. The mix runs from the record's own value at strength
    // 0 to 1 at strength 1, so strength 0.5 with 0.4 gives 0.7. The plane's height solves its
    // equation for the vertical part and so needs a normal whose y is not zero.
    SmokePuff puff{
        .car = car,
        .wheel = tyre.wheel,
        .variant = static_cast<std::uint8_t>(size_class + tyre.wheel % 2 * SmokePuff::kOddWheel),
        .kind = static_cast<std::uint8_t>(kind),
        .colour = lit_colour(record, word(env0_, kAmbientAt), tyre.attr_a),
        .size = word(record, at::kSize) * strength,
        .strength = strength,
        .mix = strength + (kOne - strength) * word(record, at::kMix),
        .x = tyre.x,
        .height = tyre.height,
        .z = tyre.z,
        .plane_height = -(normal.x * tyre.x + normal.z * tyre.z + tyre.plane_d) / normal.y,
        .normal = normal,
        .plane_d = tyre.plane_d,
    };
    scatter(puff, record, random);
    return puff;
}

}  // namespace trov::sim::exact
