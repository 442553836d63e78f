#pragma once

#include "core/bytes/bytes.h"
#include "sim/car/arithmetic.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {

/// Reads one table of program data that outlives it. Throws as `ProgramData::at` does.
class TableView {
public:
    TableView(const ProgramData& program, ProgramData::Table table)
        : program_(program), table_(table) {}

    bool present() const { return program_.has(table_); }
    std::uint8_t operator[](std::uint32_t offset) const { return program_.b(table_, offset); }
    F number(std::uint32_t offset) const { return F((*this)[offset]); }

    /// Copies as many bytes as `target` holds.
    template <typename T>
    void read(std::uint32_t offset, T& target) const {
        target = read_le<T>(program_.at(table_, offset, sizeof target), 0);
    }

private:
    const ProgramData& program_;
    ProgramData::Table table_;
};

}  // namespace trov::sim::exact
