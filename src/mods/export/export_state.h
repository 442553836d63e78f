#pragma once

// What one car export gathers before it writes anything.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "data/database/car_database.h"
#include "data/tables/car_records_file.h"
#include "mods/export/car_export.h"
#include "text/jis_table.h"

namespace trov::data {

/// The game's record size of each table; a record is copied as at most this many bytes.
std::size_t zv3_record_size(TableId table);

struct ExportState {
    const CarDatabase& db;
    const Car& car;
    std::string id;
    std::string suffix;
    std::uint64_t old_hash = 0;
    std::uint64_t new_hash = 0;
    CarRecordFile file;
    std::map<std::uint64_t, std::uint64_t> remap;  ///< Disc record id to the copy's id.
    std::set<std::string> labels;
    int counter = 0;
    std::map<std::string, std::string> model_renames;
    std::set<std::uint16_t> sound_ids;
    std::set<std::pair<int, std::uint64_t>> referenced;  ///< (table, id) used as they are.
    std::optional<text::JisTable> jis;
    CarExport result;

    /// Copies a disc record under a label of the export, its owner made the exported car.
    void add_record(TableId table, ByteSpan bytes, const std::string& replaced_name);

    /// A game text as the exported files write it.
    std::string clean(std::string_view game_text) const;

private:
    std::string next_label(TableId table);
};

/// Replaces the characters that would break an ini line.
std::string ini_safe_text(std::string_view text);

/// Gives a car that its disc sells no tuning parts for those of the most alike car.
void fill_tune_shop(ExportState& state, ExportOptions::Shop shop);

}  // namespace trov::data
