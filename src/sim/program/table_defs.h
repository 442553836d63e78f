// The size and shape of each program table.
#pragma once

#include <cstdint>
#include <optional>

#include "core/bytes/bytes.h"
#include "sim/program/search/sites.h"

namespace trov::sim::exact {

/// Judges exactly as many bytes as the table has.
using TableCheck = bool (*)(ByteSpan bytes);

struct TableDef {
    const char* text;
    std::uint32_t size;
    TableCheck check = nullptr;  ///< strict enough to find the table by; null when nothing is
    TableCheck limit = nullptr;  ///< what even a table edited on the disc must keep to
    std::optional<ProgramData::Table> relative_to = std::nullopt;
    std::int32_t offset = 0;      ///< from that table's address
    ReleaseMask releases = 0xFF;  ///< the programs that have the table
};

extern const ProgramData::PerTable<TableDef> kTableDefs;

}  // namespace trov::sim::exact
