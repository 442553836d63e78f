// Finding a program's tables in its image.
#pragma once

#include <span>
#include <vector>

#include "sim/program/search/code_index.h"
#include "sim/program/search/sites.h"

namespace trov::sim::exact {

/// Where a table lies, and how that is known.
struct TableLocation {
    ProgramData::Located how = ProgramData::Located::no;
    std::uint32_t address = 0;
    bool through_sites = false;  ///< its own, or those of the table it was found beside
    ProgramData::SiteMatch site;
    ReleaseMask releases = 0;  ///< of its own sites

    bool found() const { return how != ProgramData::Located::no; }
};

using TableLocations = ProgramData::PerTable<TableLocation>;

/// Looks for every table by its sites, then for the remaining common ones beside a neighbour and
/// last by their content.
TableLocations locate_tables(const CodeIndex& index, std::span<const TableSite> sites);

/// Tries the table's fixed place beside another. With `strict`, its bytes must look right even
/// when the code vouches for that other table.
TableLocation locate_beside(const CodeIndex& index, const TableLocations& known,
                            ProgramData::Table table, bool strict);

}  // namespace trov::sim::exact
