/*
 * Lays text tables into the disc's program as the program itself would hold them: strings first,
 * then tables of pointers to them, then a short run of MIPS instructions that loads the tables'
 * addresses into registers. Later steps use the addresses that earlier ones got back from
 * `disc.program`, so the order within a group matters. The groups of keyed texts go through
 * add_group, while the record holders' names get a pointer table alone, with no code.
 */
#include "sample/career/program_texts.h"

#include <string>
#include <utility>
#include <vector>

#include "core/bytes/byte_writer.h"
#include "sample/disc/content.h"

namespace trov::sample {
namespace {

using Group = std::vector<std::pair<std::string, std::string>>;

// Primary opcodes of the MIPS instruction set, which immediate() places in the top six bits of a
// word.
constexpr std::uint32_t kLui = 0x0F;
constexpr std::uint32_t kAddiu = 0x09;
// MIPS register numbers. Register 0 reads as zero, so `addiu` from it loads a small constant. A
// group's name, keys, values and count go into registers 5 to 8; register 4 is left alone.
constexpr std::uint32_t kZero = 0, kA1 = 5, kA2 = 6, kA3 = 7, kT0 = 8;

/// The part names of the shop, by the keys of their goods texts.
Group part_texts() {
    return {
        {"PTEXT_NORMAL", "Normal"},
        {"PTEXT_NOTHING", "None"},
        {"PTEXT_EQUIP", "Fitted"},
        {"PTEXT_NO_EQUIP", "Not fitted"},
        {"PTEXT_MODIFY", "Modified"},
        {"PTEXT_NO_MODIFY", "Standard"},
        {"PTEXT_BRAKE_SP", "Sports brakes"},
        {"PTEXT_CLUTCH_1", "Sports clutch"},
        {"PTEXT_CLUTCH_2", "Twin-plate clutch"},
        {"PTEXT_CLUTCH_3", "Triple-plate clutch"},
        {"PTEXT_COMPUTER_NORMAL", "Standard ECU"},
        {"PTEXT_COMPUTER_SPORTS", "Sports ECU"},
        {"PTEXT_FLYWHEEL_1", "Light flywheel"},
        {"PTEXT_FLYWHEEL_2", "Chromoly flywheel"},
        {"PTEXT_FLYWHEEL_3", "Light chromoly flywheel"},
        {"PTEXT_GEAR_1", "Close gearbox"},
        {"PTEXT_GEAR_2", "Super-close gearbox"},
        {"PTEXT_GEAR_3", "Adjustable gearbox"},
        {"PTEXT_INTERCOOLER_1", "Sports intercooler"},
        {"PTEXT_INTERCOOLER_2", "Racing intercooler"},
        {"PTEXT_STAGE_1", "Stage 1"},
        {"PTEXT_STAGE_2", "Stage 2"},
        {"PTEXT_STAGE_3", "Stage 3"},
        {"PTEXT_STAGE_4", "Stage 4"},
        {"PTEXT_LSD_1", "1-way LSD"},
        {"PTEXT_LSD_2", "2-way LSD"},
        {"PTEXT_LSD_3", "1.5-way LSD"},
        {"PTEXT_LSD_4", "Adjustable LSD"},
        {"PTEXT_LSD_5", "Active yaw control"},
        {"PTEXT_MUFFLER_1", "Sports exhaust"},
        {"PTEXT_MUFFLER_2", "Semi-racing exhaust"},
        {"PTEXT_MUFFLER_3", "Racing exhaust"},
        {"PTEXT_PROPELLERSHAFT_1", "Carbon propshaft"},
        {"PTEXT_SUSPENSION_1", "Sports suspension"},
        {"PTEXT_SUSPENSION_2", "Semi-racing suspension"},
        {"PTEXT_SUSPENSION_3", "Racing suspension"},
        {"PTEXT_TIRE_NORMAL", "Road tyres"},
        {"PTEXT_TIRE_SPORTS", "Sports tyres"},
        {"PTEXT_TIRE_SUPER_HARD", "Racing: super hard"},
        {"PTEXT_TIRE_HARD", "Racing: hard"},
        {"PTEXT_TIRE_MEDIUM_HARD", "Racing: medium hard"},
        {"PTEXT_TIRE_MEDIUM", "Racing: medium"},
        {"PTEXT_TIRE_MEDIUM_SOFT", "Racing: medium soft"},
        {"PTEXT_TIRE_SOFT", "Racing: soft"},
        {"PTEXT_TIRE_SUPER_SOFT", "Racing: super soft"},
        {"PTEXT_TIRE_CONTROL", "Control tyres"},
        {"PTEXT_TIRE_DIRT", "Dirt tyres"},
        {"PTEXT_CONTROL", "Controlled"},
    };
}

Group setting_texts() {
    return {
        {"spring_rate_f", "Spring rate (front)"},    {"spring_rate_r", "Spring rate (rear)"},
        {"spring_height_f", "Ride height (front)"},  {"spring_height_r", "Ride height (rear)"},
        {"spring_camber_f", "Camber (front)"},       {"spring_camber_r", "Camber (rear)"},
        {"spring_brake_f", "Brake balance (front)"}, {"spring_brake_r", "Brake balance (rear)"},
        {"gear_ratio_final", "Final drive"},         {"gear_ratio_auto", "Gear ratios"},
        {"elec_tcsc", "Traction control"},           {"elec_ascc", "Stability control"},
    };
}

/// Invented record holders: an initial, a full stop and a surname.
const std::vector<std::string>& record_holders() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> kNames = {
        "K.Marlow",    "A.Brandt",   "S.Okafor",    "L.Vance",     "R.Delacroix", "T.Nyberg",
        "M.Castell",   "J.Harlan",   "E.Moreau",    "P.Lindqvist", "C.Ferro",     "D.Ashby",
        "N.Kovac",     "H.Sorensen", "B.Whitcombe", "F.Albani",    "G.Tremaine",  "I.Voss",
        "O.Reyes",     "V.Halloran", "W.Szabo",     "Y.Tanabe",    "Z.Petrov",    "U.Falk",
        "Q.Marchetti", "X.Duval",    "K.Ostrom",    "A.Quill",     "S.Renner",    "L.Graves",
    };
    return kNames;
}

// Stores the pointers as consecutive 32-bit words in the order given and returns the address of
// the table.
std::uint32_t table_of(DiscContent& disc, const std::vector<std::uint32_t>& pointers) {
    ByteWriter table;
    for (const std::uint32_t pointer : pointers) {
        table.u32(pointer);
    }
    return disc.program.add_data(table.data());
}

// Packs an I-type instruction: the opcode, the source register `rs`, the target register `rt`,
// then the low 16 bits of `value`. The mask keeps a full address out of the register fields, which
// lets load_address pass one whole. For example, `addiu` of 12 into register 8 from register 0 is
// 0x2408000C.
void immediate(ByteWriter& code, std::uint32_t opcode, std::uint32_t rt, std::uint32_t rs,
               std::uint32_t value) {
    code.u32(opcode << 26 | rs << 21 | rt << 16 | (value & 0xFFFF));
}

/// `lui` and `addiu` of an address into a register; the upper half makes up for the sign of the
/// lower.
void load_address(ByteWriter& code, std::uint32_t reg, std::uint32_t address) {
    // `addiu` sign-extends its 16 bits, so a lower half of 0x8000 or more subtracts. Adding 0x8000
    // first carries one into the upper half in just those cases: 0x00129ABC gives `lui` 0x0013,
    // and 0x00130000 - 0x6544 is 0x00129ABC again.
    immediate(code, kLui, reg, kZero, (address + 0x8000) >> 16);
    immediate(code, kAddiu, reg, reg, address);
}

/// The call that registers one group of texts.
void add_group(DiscContent& disc, const std::string& name, const Group& group) {
    std::vector<std::uint32_t> keys;
    std::vector<std::uint32_t> values;
    // Taking both pointers in one pass keeps the two tables equally long and in step: entry i of
    // one is the key of entry i of the other.
    for (const auto& [key, value] : group) {
        keys.push_back(disc.program.add_string(key));
        values.push_back(disc.program.add_string(value));
    }
    const std::uint32_t name_at = disc.program.add_string(name);
    const std::uint32_t keys_at = table_of(disc, keys);
    const std::uint32_t values_at = table_of(disc, values);
    ByteWriter code;
    load_address(code, kA1, name_at);
    load_address(code, kA2, keys_at);
    load_address(code, kA3, values_at);
    // The tables carry no terminator, so the count goes along with them. It is a signed 16-bit
    // immediate, which limits a group to 32767 texts.
    immediate(code, kAddiu, kT0, kZero, static_cast<std::uint32_t>(group.size()));
    // Two zero words, which MIPS executes as no-ops, end the sequence.
    code.zeros(8);
    disc.program.add_data(code.data());
}

// The strings go in before the table, since the table is made of their addresses.
void add_record_holders(DiscContent& disc) {
    std::vector<std::uint32_t> names;
    for (const std::string& name : record_holders()) {
        names.push_back(disc.program.add_string(name));
    }
    table_of(disc, names);
}

}  // namespace

void add_program_texts(DiscContent& disc) {
    add_record_holders(disc);
    add_group(disc, "DATABASEPARTS", part_texts());
    add_group(disc, "SETTING", setting_texts());
    add_group(disc, "PRIZE_RT_MSG", {{"BONUS_PREFIX", "Prize money"}, {"CAR_PREFIX", "Prize car"}});
    // This group goes in for the Vexlin variant alone; the ones above are the same for every
    // variant.
    if (disc.variant.is_vexlin()) {
        add_group(disc, "MEMORYCARDTEXT", {{"ZVCGameData", "Vexlin game data"}});
    }
}

}  // namespace trov::sample
