#pragma once

#include <optional>

#include "core/bytes/bytes.h"
#include "core/maths/random.h"
#include "sim/car/tick_records.h"

namespace trov::sim::exact {

struct ProgramData;

/// A puff of smoke or dust for the race scene to draw, in the course's frame.
struct SmokePuff {
    static constexpr std::uint8_t kOddWheel = 0x20;

    std::int32_t car = 0;
    std::uint32_t wheel = 0;
    std::uint8_t variant = 0;  ///< One of eight sizes, plus `kOddWheel`.
    std::uint8_t kind = 0;     ///< The course's effect record.
    std::array<std::uint8_t, 4> colour{};
    ee::F size, strength, mix;
    ee::F angle;  ///< Degrees.
    ee::F duration;
    std::uint16_t growth = 0;  ///< 256 is one.
    std::uint8_t shade = 0;    ///< 128 is one.
    std::uint8_t phase = 0;
    ee::F x, height, z;
    ee::F plane_height;  ///< Of the plane below, under the puff.
    Vec3 normal;
    ee::F plane_d;
};

/// Replaces most of the effect records of a course's environment block by the program's values.
/// Throws std::runtime_error for a block that is too short.
void write_tyre_effects(Bytes& env0, const ProgramData& program);

/// Turns tyres' work into puffs. It draws from the race's generator, so it is part of the result.
class TyreSmoke {
public:
    /// `env0` must outlive this. Throws std::runtime_error when it is too short.
    TyreSmoke(const ProgramData& program, ByteSpan env0);

    /// Whether a tyre of that surface class and smoke emission makes a puff. It draws nothing.
    bool smokes(std::uint32_t surface, ee::F smoke_emit) const;

    /// A puff takes six draws; no puff takes none.
    std::optional<SmokePuff> smoke(int car, const TyreEffect& tyre, Vu0Random& random) const;

private:
    std::uint32_t kind_of(std::uint32_t surface) const;

    ByteSpan env0_;
    std::array<std::uint32_t, 16> effect_kinds_;  ///< By surface class.
    std::array<ee::F, 8> effect_scales_;
};

}  // namespace trov::sim::exact
