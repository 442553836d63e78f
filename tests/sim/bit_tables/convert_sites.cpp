// A car's spec turned into the parameters the dynamics run on, which a race does once for each of
// its few sample cars: spec blocks of drawn bytes, small ones most of all so that two of them
// often meet, for each program, as an opponent and as a player, and the engine's peaks read from
// what they give. The parameter block is folded into a digest for each of its parts.

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string>

#include "sample/program/program.h"
#include "sim/build/convert/convert.h"
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

using ee::F;

namespace {

constexpr std::size_t kSpecWords = (sizeof(sim::exact::SpecBlock) + 3) / 4;
constexpr std::size_t kParamsWords = sim::exact::kParamsImageSize / 4;
/// The parameter block's words fold into a digest for each part of this many.
constexpr std::size_t kPartWords = 64;

enum ConvertOperand : std::size_t {
    program,
    mode,
    config_first,
    kConfigWords = 3,
    first_spec = config_first + kConfigWords,
    kConvertOperands = first_spec + kSpecWords,
};

/// Each program's data, loaded once, and the physics' globals read from it.
struct Loaded {
    std::array<sim::exact::ProgramData, kCarPrograms.size()> data;
    std::array<sim::exact::ConvertInputs, kCarPrograms.size()> inputs;

    Loaded() {
        for (std::size_t i = 0; i < kCarPrograms.size(); ++i) {
            const sample::SampleProgram made = sample::make_program(kCarPrograms[i]);
            data[i] = sim::exact::ProgramData::load(made.image, made.base, made.base);
            inputs[i].program = &data[i];
            inputs[i].physics_globals();
        }
    }
};

const sim::exact::ConvertInputs& inputs_of(std::size_t index) {
    static const Loaded kLoaded;
    return kLoaded.inputs[index];
}

/// A byte, small more often than not.
std::uint32_t spec_byte(Operands& draw) {
    const std::uint32_t word = draw.choice(256);
    return word >> draw.choice(8);
}

void clear_frontal_area(Patterns& row) {
    const std::size_t at = offsetof(sim::exact::SpecBlock, frontal_area);
    for (std::size_t byte = at; byte < at + sizeof(std::int16_t); ++byte) {
        row[first_spec + byte / 4] &= ~(0xFFu << (8 * (byte % 4)));
    }
}

Patterns convert_operands(Operands& draw) {
    Patterns row(kConvertOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[mode] = draw.choice(4);
    for (std::size_t word = config_first; word < kConvertOperands; ++word) {
        std::uint32_t bytes = 0;
        for (int byte = 0; byte < 4; ++byte) {
            bytes |= spec_byte(draw) << (8 * byte);
        }
        row[word] = bytes;
    }
    // One car in four has no frontal area of its own, and takes its body's width times height.
    if (draw.choice(4) == 0) {
        clear_frontal_area(row);
    }
    return row;
}

Patterns convert_run(std::span<const std::uint32_t> row) {
    sim::exact::ConvertInputs inputs = inputs_of(row[program]);
    inputs.mode = static_cast<std::int32_t>(row[mode]);
    std::memcpy(inputs.config.data(), &row[config_first], inputs.config.size());
    std::array<std::uint8_t, sizeof(sim::exact::SpecBlock)> bytes{};
    std::memcpy(bytes.data(), &row[first_spec], bytes.size());
    auto spec = std::bit_cast<sim::exact::SpecBlock>(bytes);
    const sim::exact::ParamBlock block = sim::exact::convert_params(spec, inputs);
    const sim::exact::EnginePeak peak = sim::exact::engine_peak(block, inputs);
    Patterns out{peak.torque.bits, peak.power.bits, peak.torque_rpm, peak.power_rpm};
    std::array<std::uint32_t, kParamsWords> words{};
    std::memcpy(words.data(), block.data(), block.size());
    for (std::size_t part = 0; part < words.size(); part += kPartWords) {
        const std::size_t length = std::min(kPartWords, words.size() - part);
        out.push_back(static_cast<std::uint32_t>(
            digest(kDigestStart, std::span(words).subspan(part, length))));
    }
    return out;
}

std::string describe_convert(std::size_t output) {
    constexpr std::array<std::string_view, 4> kPeaks{
        "the peak torque", "the peak power", "the peak torque's rpm", "the peak power's rpm"};
    if (output < kPeaks.size()) {
        return std::string(kPeaks[output]);
    }
    return "the digest of the block's part " + std::to_string(output - kPeaks.size());
}

}  // namespace

const BitSite kConvert{"convert", describe_convert, convert_operands, convert_run, 32768};

}  // namespace trov::test
