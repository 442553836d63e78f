/*
 * Chooses the HUD mode of a run and finds the layout rows that place its elements. Two disc tables
 * are joined by 64-bit ids into a store of rows per mode; `hud_layout` looks there first and falls
 * back to the built-in rows. The spans and row pointers handed out may point into that store, so
 * they must not be kept across a call that installs or clears tables.
 */
#include "race/hud/data/hud_rows.h"

#include <exception>
#include <map>
#include <unordered_map>

#include "core/bytes/byte_reader.h"
#include "core/log/log.h"
#include "disc/db/containers.h"
#include "disc/vfs.h"
#include "race/hud/data/hud_builtin_rows.h"

namespace trov::race {
namespace {

using RowStore = std::map<HudMode, std::vector<HudRow>>;

// 16 bytes of head and 32 ids of 8 bytes: 16 + 32 * 8 = 272, so one size check covers the whole id
// loop.
constexpr std::size_t kModeRecordSize = 272;
constexpr std::size_t kModeByte = 8;
constexpr std::size_t kFirstRowId = 16;
constexpr int kRowIds = 32;
constexpr std::size_t kDetailRecordSize = 34;

RowStore& row_store() {
    static RowStore store;
    return store;
}

// The first match wins, so the order of the rows matters: a row for any condition placed before a
// row for condition 0 hides the latter. Null when nothing matches.
const HudRow* find_row(std::span<const HudRow> rows, std::uint8_t part, int slot, int value) {
    for (const HudRow& row : rows) {
        const bool slot_matches = slot < 0 || row.slot == slot;
        const bool cond_matches = row.cond == HudRow::kAnyCondition || row.cond == value;
        if (row.part == part && slot_matches && cond_matches) {
            return &row;
        }
    }
    return nullptr;
}

HudRow detail_row(ByteSpan record) {
    ByteReader in(record);
    HudRow row;
    row.part = in.seek(8).u8();
    row.slot = in.seek(10).u8();
    row.y_anchor = in.seek(12).u8();
    row.x_anchor = in.seek(18).u8();
    row.cond = in.seek(24).u8();
    // Only x needs a seek; y, w and h follow it directly at 28, 30 and 32, which ends the record
    // at byte 34.
    row.x = in.seek(26).s16();
    row.y = in.s16();
    row.w = in.s16();
    row.h = in.s16();
    return row;
}

bool is_row_record(ByteSpan record) {
    // The size test comes first so that the read at byte 8 stays inside the record.
    return record.size() >= kDetailRecordSize && read_le<std::uint16_t>(record, 8) != 0;
}

// Keyed by the id in a record's first 8 bytes; of two records with the same id the later one
// stays. The spans refer to the table's bytes and are good only while those live.
std::unordered_map<std::uint64_t, ByteSpan> index_details(const db::Table& details) {
    std::unordered_map<std::uint64_t, ByteSpan> index;
    for (const ByteSpan record : details.records) {
        index[ByteReader(record).u64()] = record;
    }
    return index;
}

/// False for a mode record too short to hold its ids.
bool add_mode(RowStore& store, ByteSpan record,
              const std::unordered_map<std::uint64_t, ByteSpan>& details) {
    if (record.size() < kModeRecordSize) {
        return false;
    }
    // This makes the entry even if no row follows, and a mode with an empty entry shows no rows
    // instead of the built-in ones. A second record for the same mode adds to its rows.
    std::vector<HudRow>& rows = store[record[kModeByte]];
    constexpr std::uint64_t kNull = db::id_hash("(Null)");
    ByteReader ids(record);
    ids.seek(kFirstRowId);
    for (int i = 0; i < kRowIds; ++i) {
        const std::uint64_t id = ids.u64();
        // The null id ends the list, while an id without a usable detail record is just skipped
        // and the ones after it still count.
        if (id == kNull) {
            break;
        }
        const auto found = details.find(id);
        if (found != details.end() && is_row_record(found->second)) {
            rows.push_back(detail_row(found->second));
        }
    }
    return true;
}

}  // namespace

std::span<const HudRow> hud_layout(HudMode mode) {
    const RowStore& store = row_store();
    if (const auto found = store.find(mode); found != store.end()) {
        return found->second;
    }
    return builtin_hud_rows(mode);
}

const HudRow* hud_row(HudMode mode, std::uint8_t part, int slot, int value) {
    return find_row(hud_layout(mode), part, slot, value);
}

const HudRow* hud_builtin_row(HudMode mode, std::uint8_t part, int slot, int value) {
    return find_row(builtin_hud_rows(mode), part, slot, value);
}

bool set_hud_tables(ByteSpan racemode, ByteSpan racedetail) {
    try {
        const db::Table modes = db::Table::parse(racemode);
        const db::Table details = db::Table::parse(racedetail);
        const auto index = index_details(details);
        // The rows are gathered in a local store and moved into place only after the last record
        // has passed, so a failure halfway leaves the installed rows as they were.
        RowStore store;
        for (const ByteSpan record : modes.records) {
            if (!add_mode(store, record, index)) {
                return false;
            }
        }
        row_store() = std::move(store);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void clear_hud_tables() {
    row_store().clear();
}

void load_hud_tables(const Vfs& vfs, bool vexlin_edition) {
    // Cleared before the edition is looked at, so that rows from an earlier disc do not stay in
    // use on one that brings none.
    clear_hud_tables();
    if (!vexlin_edition) {
        return;
    }
    const std::optional<Bytes> modes = vfs.read("database/racemode.db");
    const std::optional<Bytes> details = vfs.read("database/racedetail.db");
    if (!modes || !details || !set_hud_tables(*modes, *details)) {
        log_message(LogLevel::warning, "Race: the disc's display tables could not be read");
    }
}

HudMode hud_mode(const HudModeSelect& select) {
    // A battle is settled before the other replay checks: its replay uses the replay layout only
    // when not shown split, and a demo of it keeps the split layouts.
    if (select.run == HudRun::battle) {
        if (select.replay == 1 && select.replay_split == 0) {
            return hud_modes::kReplay;
        }
        return select.side_by_side ? hud_modes::kBattleWide : hud_modes::kBattle;
    }
    if (select.replay == 1) {
        return hud_modes::kReplay;
    }
    if (select.replay == 2) {
        return hud_modes::kDemo;
    }
    if (select.run == HudRun::free_practice) {
        return hud_modes::kFreePractice;
    }
    // Length outranks the kind of run from here on: a time trial of 10 laps gets the endurance
    // layout, one of 9 laps its own. Free practice has already returned and is not affected.
    if (select.laps > 9 || select.time_limit != 0) {
        return hud_modes::kEndurance;
    }
    switch (select.run) {
    case HudRun::time_trial:
        return hud_modes::kTimeTrial;
    case HudRun::free_run:
        return hud_modes::kFreeRun;
    case HudRun::license:
        return hud_modes::kLicense;
    case HudRun::machine_timed:
        return hud_modes::kMachineTime;
    case HudRun::machine_speed:
        return hud_modes::kMachineSpeed;
    default:
        return hud_modes::kRace;
    }
}

int lap_list_lines(int laps) {
    // 1 to 3 laps give as many lines; 0 or 10 laps give 3.
    return laps >= 1 && laps <= 3 ? laps : 3;
}

const char* time_line_label(TimeLine line) {
    switch (line) {
    case TimeLine::total:
        return "Total";
    case TimeLine::best:
        return "Best";
    case TimeLine::last:
        return "Last";
    case TimeLine::lap:
        return "Lap";
    case TimeLine::best_alt:
        return "Best";
    case TimeLine::record:
        return "Record";
    case TimeLine::record_lap:
        return "Record Lap";
    case TimeLine::pole:
        return "P.P.";
    case TimeLine::time:
        return "Time";
    case TimeLine::record_speed:
        return "Record";
    case TimeLine::best_speed:
        return "Best";
    case TimeLine::fastest:
        return "Fastest";
    case TimeLine::total_time:
        return "Time";
    default:
        return "";
    }
}

}  // namespace trov::race
