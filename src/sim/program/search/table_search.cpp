/*
 * Finds the address of each table in a program image, going from the strongest evidence to the
 * weakest. Code windows that form an address come first, then a fixed distance from a table
 * already placed, then a scan of the data for bytes of the right shape. The steps share one array
 * of locations, and the neighbour step reads what earlier steps stored there, so their order
 * matters. A default location means "not found", which is also the answer when evidence conflicts.
 */
#include "sim/program/search/table_search.h"

#include <optional>

#include "sim/program/search/mips.h"
#include "sim/program/table_defs.h"

namespace trov::sim::exact {
namespace {

using Table = ProgramData::Table;
using Located = ProgramData::Located;

// Tables lie past the code and wholly inside the image. The emptiness test must precede `limit`,
// which reads fixed offsets.
bool can_hold(const CodeIndex& index, const TableDef& def, std::uint32_t address) {
    const ByteSpan bytes = index.bytes(address, def.size);
    return address >= index.code_end() && !bytes.empty() && (!def.limit || def.limit(bytes));
}

// Cache and prefetch instructions share the opcode range of loads and stores but access no table
// element, so they are excluded.
bool completes_address(mips::Instruction use) {
    const std::uint32_t opcode = use.opcode();
    return opcode == mips::kAddiu ||
           (opcode >= mips::kFirstLoadStore && opcode != mips::kCache && opcode != mips::kPref);
}

/// The table address that the code at `match` forms.
std::optional<std::uint32_t> formed_address(const CodeIndex& index, const TableSite& site,
                                            std::uint32_t match) {
    const mips::Instruction use{index.word(match + 4 * site.use_index)};
    const mips::Instruction lui{index.word(match + 4 * site.lui_index)};
    const bool through_gp = site.lui_index == site.use_index;
    // The lui must write the very register that the second instruction uses as its base, or the
    // two halves do not belong together.
    const bool has_upper_half = through_gp ? use.rs() == mips::kGp && index.gp() != 0
                                           : lui.opcode() == mips::kLui && lui.rt() == use.rs();
    if (!completes_address(use) || !has_upper_half) {
        return std::nullopt;
    }
    const std::uint32_t upper = through_gp ? index.gp() : lui.immediate() << 16;
    // The low half is signed: lui 0x0030 with offset 0xFFF0 gives 0x002FFFF0, and a displacement
    // of 4 then gives a table at 0x002FFFEC.
    return upper + use.offset() - site.displacement;
}

/// Sites that disagree about the address prove nothing.
TableLocation locate_by_sites(const CodeIndex& index, std::span<const TableSite> sites,
                              Table table) {
    TableLocation location;
    for (const TableSite& site : sites) {
        if (site.table != table) {
            continue;
        }
        for (const std::uint32_t match : index.find(site.hash, site.words)) {
            const auto address = formed_address(index, site, match);
            if (!address || !can_hold(index, kTableDefs[table], *address)) {
                continue;
            }
            // Matches that cannot hold the table were skipped above, so they cause no conflict.
            // When several agree, the last one is recorded as the site while the releases
            // accumulate.
            if (location.found() && location.address != *address) {
                return {};
            }
            location.how = Located::by_site;
            location.address = *address;
            location.through_sites = true;
            location.site = {match, site.words, site.lui_index, site.use_index};
            location.releases |= site.releases;
        }
    }
    return location;
}

TableLocation derived_at(std::uint32_t address, bool through_sites) {
    return {Located::derived, address, through_sites, {}, 0};
}

/// Succeeds only when a single place in the data looks like the table.
TableLocation locate_by_content(const CodeIndex& index, const TableDef& def) {
    TableLocation location;
    if (!def.check) {
        return location;
    }
    // Only word-aligned addresses are tried, and the scan ends once the table would no longer fit
    // in the image.
    for (std::uint32_t address = align_up(index.code_end(), 4);; address += 4) {
        const ByteSpan bytes = index.bytes(address, def.size);
        if (bytes.empty()) {
            return location;
        }
        if (def.check(bytes)) {
            if (location.found()) {
                return {};
            }
            location = derived_at(address, false);
        }
    }
}

}  // namespace

TableLocation locate_beside(const CodeIndex& index, const TableLocations& known, Table table,
                            bool strict) {
    const TableDef& def = kTableDefs[table];
    if (!def.relative_to || !known[*def.relative_to].found()) {
        return {};
    }
    const TableLocation& neighbour = known[*def.relative_to];
    // A negative offset works through wrap-around: -16 becomes 0xFFFFFFF0, and adding that
    // subtracts 16.
    const std::uint32_t address = neighbour.address + static_cast<std::uint32_t>(def.offset);
    if (!can_hold(index, def, address)) {
        return {};
    }
    // `check` is called without a null test, so every row that names a neighbour must have one.
    if ((strict || !neighbour.through_sites) && !def.check(index.bytes(address, def.size))) {
        return {};
    }
    return derived_at(address, neighbour.through_sites);
}

TableLocations locate_tables(const CodeIndex& index, std::span<const TableSite> sites) {
    TableLocations locations{};
    for (std::size_t t = 0; t < ProgramData::kTableCount; ++t) {
        locations[t] = locate_by_sites(index, sites, static_cast<Table>(t));
    }
    // The first round uses neighbours alone, so tables placed by sites serve them before any scan.
    // In the second, a table found by content can still help a later one in the same round.
    for (const bool by_content : {false, true}) {
        for (std::size_t t = 0; t < ProgramData::kCommonTableCount; ++t) {
            if (!locations[t].found()) {
                locations[t] = locate_beside(index, locations, static_cast<Table>(t), false);
            }
            if (!locations[t].found() && by_content) {
                locations[t] = locate_by_content(index, kTableDefs[t]);
            }
        }
    }
    return locations;
}

}  // namespace trov::sim::exact
