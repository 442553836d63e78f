/*
 * Finds a car's special kind by comparing its label id with hashes of the labels stored in the
 * program's own table. The program decides which list of slots applies, label_at cuts out the text
 * of a slot, and special_kind hashes and compares it. Without the table or a match the answer is
 * kSpecialNone.
 */
#include "sim/car/tables/special_kind.h"

#include <algorithm>
#include <string_view>

#include "disc/db/id_hash.h"
#include "sim/car/params.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {
namespace {

constexpr auto kLabels = ProgramData::Table::special_labels;

struct LabelSlot {
    std::uint32_t offset;
    SpecialKind kind;
};

constexpr LabelSlot kFirst[] = {{32, kSpecialPod}, {48, kSpecialWing}};
// Two labels, at 0 and 16, share kSpecialRide.
constexpr LabelSlot kLater[] = {
    {0, kSpecialRide},      {16, kSpecialRide},        {32, kSpecialPod},       {48, kSpecialWing},
    {64, kSpecialWingHigh}, {88, kSpecialWingGradual}, {104, kSpecialWingWide},
};

std::string_view label_at(const ProgramData& program, std::uint32_t offset) {
    constexpr std::uint32_t kTableSize = 128;
    constexpr std::uint32_t kLongest = 32;
    // The slot at 104 has 24 bytes left, so its read stops at the table's end. The offset must not
    // exceed kTableSize, or the unsigned difference wraps.
    const auto bytes = program.at(kLabels, offset, std::min(kLongest, kTableSize - offset));
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text.substr(0, text.find('\0'));
}

}  // namespace

int special_kind(const ProgramData& program, std::uint64_t label_hash) {
    if (!program.has(kLabels)) {
        return kSpecialNone;
    }
    const Program builder = program.behaviour.follows(Rule::spec_builder);
    std::span<const LabelSlot> label_slots = kLater;
    if (builder == Program::vexlin1 || builder == Program::vexlin2) {
        label_slots = kFirst;
    }
    int kind = kSpecialNone;
    // The loop does not stop at a match, so if two slots match, the later one wins.
    for (const LabelSlot& slot : label_slots) {
        const std::string_view label = label_at(program, slot.offset);
        if (!label.empty() && db::id_hash(label) == label_hash) {
            kind = slot.kind;
        }
    }
    return kind;
}

}  // namespace trov::sim::exact
