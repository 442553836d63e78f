// What the steps of `build_spec` share.
#pragma once

#include "core/maths/numeric.h"
#include "data/database/car_database.h"
#include "sim/build/spec_block.h"
#include "sim/program/behaviour.h"
#include "sim/spec/equipment.h"

namespace trov::sim::exact {

/// The records of one car's parts.
struct Parts {
    const data::CarDatabase& database;
    const Equipment& equipment;

    bool fitted(data::TableId table) const { return equipment.fitted(table) != 0; }
    data::RawRecord operator[](data::TableId table) const {
        return database.raw(table, equipment.fitted(table));
    }
};

/// Each scaling is cut to a whole number of the field's width, so their order matters.
template <typename Field>
void scale(Field& field, int factor, int unit = 100) {
    field = static_cast<Field>(wrapping_mul<int>(field, factor) / unit);
}

inline SpecBytes<2> low_bytes(std::uint32_t first, std::uint32_t second) {
    return {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)};
}

template <std::size_t N>
SpecBytes<N> read_bytes(const data::RawRecord& record, std::size_t offset) {
    SpecBytes<N> bytes;
    for (std::size_t i = 0; i < N; ++i) {
        bytes[i] = record.u8(offset + i);
    }
    return bytes;
}

/// The x values, then the y values.
template <std::size_t N>
SpecCurve<N> read_curve(const data::RawRecord& record, std::size_t offset) {
    return {N, read_bytes<N>(record, offset), read_bytes<N>(record, offset + N)};
}

void read_powertrain(const Parts& parts, const Behaviour& behaviour, SpecBlock& spec);
void read_tires(const Parts& parts, SpecBlock& spec);

}  // namespace trov::sim::exact
