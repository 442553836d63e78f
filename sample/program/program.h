// The sample discs' program: never run, but laid out so that the engine can recognise its release
// and find its tables by the code that addresses them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"
#include "sim/program/search/sites.h"

namespace trov::sample {

/// A piece of code that the engine is meant to recognise.
struct CodeWindow {
    std::uint32_t address = 0;
    std::uint16_t words = 0;
};

struct SampleProgram {
    using Table = sim::exact::ProgramData::Table;
    template <typename T>
    using PerTable = sim::exact::ProgramData::PerTable<T>;

    static constexpr std::uint32_t kDefaultBase = 0x00100000;
    /// Where a stub loads the upper half of its table's address, and where it completes it.
    static constexpr std::uint16_t kLuiIndex = 1;
    static constexpr std::uint16_t kUseIndex = 2;

    std::uint32_t base = 0;  ///< also the entry
    Bytes image;
    CodeWindow marker;                    ///< differs from release to release
    PerTable<CodeWindow> stubs{};         ///< no words: the table has no stub
    PerTable<std::uint32_t> addresses{};  ///< 0: the release lacks the table

    /// A table's byte in `image`, for tests that edit it.
    std::uint8_t& byte(Table table, std::uint32_t offset) {
        return image.at(addresses[table] - base + offset);
    }
};

SampleProgram make_program(sim::Program release, std::uint32_t base = SampleProgram::kDefaultBase);

/// The release's sample program loaded as the game loads a disc's, following the disc's own rules.
sim::exact::ProgramData load_sample_program(sim::Program release);

}  // namespace trov::sample
