#include <span>
#include <string>
#include <vector>

#include "core/bytes/byte_writer.h"
#include "core/text/strings.h"
#include "disc/db/id_hash.h"
#include "race/hud/data/hud_builtin_rows.h"
#include "race/hud/data/hud_data.h"
#include "sample/disc/content.h"
#include "sample/disc/db_writer.h"

// The Vexlin edition brings its HUD layout on the disc, as two tables: one record a mode naming
// its rows, and the rows themselves. The sample edition lays its HUD out as the program's own rows
// do, so its races look the same as on the other discs.

namespace trov::sample {
namespace {

constexpr std::size_t kModeRecordSize = 272;
constexpr std::size_t kRowIdsAt = 16;
constexpr std::size_t kMaxRowIds = 32;
constexpr std::size_t kDetailRecordSize = 34;
constexpr race::HudMode kModes = race::hud_modes::kLogger + 1;

std::string row_label(race::HudMode mode, std::size_t row) {
    return strprintf("hud_mode%u_row%zu", static_cast<unsigned>(mode), row);
}

Bytes detail_record(const std::string& label, const race::HudRow& row) {
    ByteWriter out;
    out.u64(db::id_hash(label));
    out.u8(row.part);
    out.pad_to(10);
    out.u8(row.slot);
    out.pad_to(12);
    out.u8(row.y_anchor);
    out.pad_to(18);
    out.u8(row.x_anchor);
    out.pad_to(24);
    out.u8(row.cond);
    out.pad_to(26);
    out.s16(row.x);
    out.s16(row.y);
    out.s16(row.w);
    out.s16(row.h);
    return out.take();
}

Bytes mode_record(race::HudMode mode, std::size_t rows) {
    ByteWriter out;
    out.u64(db::id_hash(strprintf("hud_mode%u", static_cast<unsigned>(mode))));
    out.u8(mode);
    out.pad_to(kRowIdsAt);
    for (std::size_t row = 0; row < rows; ++row) {
        out.u64(db::id_hash(row_label(mode, row)));
    }
    if (rows < kMaxRowIds) {
        out.u64(db::id_hash("(Null)"));
    }
    out.pad_to(kModeRecordSize);
    return out.take();
}

const Registration kHudTables("hud tables", [](DiscContent& disc) {
    if (!disc.variant.is_vexlin()) {
        return;
    }
    std::vector<Bytes> modes;
    std::vector<Bytes> details;
    for (race::HudMode mode = 0; mode < kModes; ++mode) {
        const std::span<const race::HudRow> rows = race::builtin_hud_rows(mode);
        if (rows.empty()) {
            continue;
        }
        modes.push_back(mode_record(mode, rows.size()));
        for (std::size_t row = 0; row < rows.size(); ++row) {
            details.push_back(detail_record(row_label(mode, row), rows[row]));
        }
    }
    disc.add_file("database/racemode.db", write_table(kModeRecordSize, modes));
    disc.add_file("database/racedetail.db", write_table(kDetailRecordSize, details));
});

}  // namespace
}  // namespace trov::sample
