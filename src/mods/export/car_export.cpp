/*
 * Exports one disc car as a mod car under a new id. export_car sends a single ExportState through
 * a series of steps: the car's own records, parts borrowed from other cars, the tune shop, the car
 * record, the notes and finally the writing. The car record has to come after the part steps
 * because it swaps old part ids for those in the state's remap. Part ids without a new one are
 * listed as referenced, and their records go along under their present names.
 */
#include "mods/export/car_export.h"

#include "core/bytes/format_error.h"
#include "core/text/strings.h"
#include "disc/disc.h"
#include "mods/export/export_files.h"
#include "mods/export/export_state.h"

namespace trov::data {
namespace {

constexpr std::size_t kLongestId = 40;
// The share of a long suffix that is kept when the label has to give way.
constexpr std::size_t kLongestSuffixPart = 20;
constexpr std::uint8_t kLastKnownDrive = 4;
constexpr std::size_t kGearboxKind = 48;
constexpr std::string_view kJisMagic = "UTBL";

// Fits label, underscore and suffix into 40 characters by cutting the label first. A label of 30
// with a suffix of 15 keeps 39 - 15 = 24 of the label, and 24 + 1 + 15 = 40. With a suffix of 50,
// the label keeps 39 - 20 = 19 and the suffix fills the other 20.
std::string export_id(const std::string& label, const std::string& suffix) {
    std::string kept = label;
    if (label.size() + 1 + suffix.size() > kLongestId) {
        kept.resize(
            std::min(kept.size(), kLongestId - 1 - std::min(suffix.size(), kLongestSuffixPart)));
    }
    return kept + "_" + suffix.substr(0, std::min(suffix.size(), kLongestId - 1 - kept.size()));
}

// A file that is absent, too short, wrongly marked, damaged or empty gives no table, and the
// export goes on without one.
std::optional<text::JisTable> jis_of(const ReadFn& read) {
    const std::optional<Bytes> bytes = read("font/jis2uni.dat");
    if (!bytes || bytes->size() < 4 || !as_text(*bytes).starts_with(kJisMagic)) {
        return std::nullopt;
    }
    try {
        text::JisTable table = text::JisTable::parse(*bytes);
        return table.empty() ? std::nullopt : std::optional(std::move(table));
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

// Depends on the order of TableId: the tables from tcsc to tire_compound count as shared as one
// run, so a table inserted between them becomes shared too.
bool is_shared_table(TableId table) {
    const std::size_t index = index_of(table);
    return table == TableId::steer ||
           (index >= index_of(TableId::tcsc) && index <= index_of(TableId::tire_compound));
}

void gather_own_records(ExportState& state) {
    for (std::size_t index = 0; index < kPieceTableCount; ++index) {
        const auto table = static_cast<TableId>(index);
        if (is_shared_table(table)) {
            continue;
        }
        for (const ByteSpan record : state.db.table(table).records) {
            // The second 8 bytes are compared with the hash of the car's label, so shorter records
            // cannot belong to it.
            if (record.size() >= 16 && read_u64(record, 8) == state.old_hash) {
                state.add_record(table, record, state.car.label);
            }
        }
    }
}

/// Parts of other cars that the car is fitted with.
void gather_borrowed_parts(ExportState& state) {
    for (std::size_t slot = 0; slot < kPartSlots; ++slot) {
        const std::uint64_t id = state.car.parts[slot];
        const TableId table = kCarPartTables[slot];
        // Ids already in the remap need no second copy; shared parts are left for add_car_record
        // to list as referenced.
        if (id == 0 || is_shared_table(table) || state.remap.contains(id)) {
            continue;
        }
        const ByteSpan* record = state.db.record(table, id);
        if (!record || record->size() < 16) {
            continue;
        }
        const std::string owner = state.db.names.name(read_u64(*record, 8));
        // Parts whose owner has no name or is not a car here are not copied under a new id, and
        // the car keeps their old id.
        if (!owner.empty() && state.db.car(owner)) {
            state.add_record(table, *record, owner);
        }
    }
}

void add_car_record(ExportState& state) {
    CarRecordFile::Record car{TableId::car, state.id, Bytes(), {}};
    const ByteSpan raw = state.car.record;
    // Bytes past the known size of a car record are cut off; a shorter record is copied as it is.
    car.data.assign(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(
                                                   std::min(raw.size(), car_field::kSize)));
    store_le<std::uint64_t>(car.data, 0, state.new_hash);
    for (std::size_t slot = 0; slot < kPartSlots; ++slot) {
        const std::uint64_t id = state.car.parts[slot];
        if (id == 0) {
            continue;
        }
        const std::size_t at = car_field::kParts + 8 * slot;
        if (const auto found = state.remap.find(id); found != state.remap.end()) {
            // A record that ends before this slot is left alone rather than written past its end.
            if (at + 8 <= car.data.size()) {
                store_le<std::uint64_t>(car.data, at, found->second);
            }
        } else {
            state.referenced.emplace(static_cast<int>(kCarPartTables[slot]), id);
        }
    }
    // Ids that are zero, have no record or have no known name are skipped. The rest are cut to the
    // size that zv3_record_size gives for their table.
    for (const auto& [table_index, id] : state.referenced) {
        const auto table = static_cast<TableId>(table_index);
        const ByteSpan* record = id == 0 ? nullptr : state.db.record(table, id);
        const std::string name = record ? state.db.names.name(id) : std::string();
        if (name.empty()) {
            continue;
        }
        const std::size_t size = std::min(record->size(), zv3_record_size(table));
        state.file.records.push_back(
            {table,
             name,
             Bytes(record->begin(), record->begin() + static_cast<std::ptrdiff_t>(size)),
             {}});
    }
    // The car goes in last, behind the records of its parts.
    state.file.records.push_back(std::move(car));
}

void add_notes(ExportState& state) {
    if (const std::optional<Drivetrain> drive =
            state.db.drivetrain(part_id(state.car.parts, TableId::drivetrain))) {
        // Only the low byte is the layout; values 0 to 4 bring no note.
        const int type = drive->drive & 0xFF;
        if (type > kLastKnownDrive) {
            state.result.notes.push_back("its drive layout " + std::to_string(type) +
                                         " is not one of ZV3's: ZV3's rules race it as their own");
        }
    }
    const RawRecord gear = state.db.fitted(state.car.parts, TableId::gear);
    // Byte 48 can be read only if the record has at least 49 bytes.
    if (gear.size() >= kGearboxKind + 1 && gear.u8(kGearboxKind) != 0) {
        state.result.notes.push_back(
            "its gearbox is a stepless or automatic one on its disc; ZV3's rules shift it as a "
            "manual one");
    }
}

}  // namespace

// Keeps lower-case letters and digits only: "Ab-12 c" becomes "ab12c", and a key with none of
// these becomes "disc". The result goes into both the car's id and the mod's id.
std::string export_suffix(std::string_view disc_key) {
    std::string suffix;
    for (const char c : to_lower(disc_key)) {
        if ((c >= 'a' && c <= 'z') || is_digit(c)) {
            suffix.push_back(c);
        }
    }
    return suffix.empty() ? "disc" : suffix;
}

std::string export_mod_id(std::string_view disc_key) {
    return "cars_" + export_suffix(disc_key);
}

// Falls back from the title to the serial and then to the key, which is returned even if empty.
std::string export_source(const DiscInfo& disc) {
    if (!disc.title.empty()) {
        return disc.title;
    }
    return disc.serial.empty() ? disc.key : disc.serial;
}

std::optional<CarExport> export_car(const CarDatabase& database, const ReadFn& read,
                                    const std::string& label, const std::string& mod_dir,
                                    std::string_view disc_key, const std::string& source,
                                    std::string* error, ExportOptions options) {
    const Car* car = database.car(label);
    // A car added by a mod is refused just like an unknown label, so only cars from the disc are
    // exported.
    if (!car || database.mod_car(label)) {
        if (error) {
            *error = label + " is not a car on this disc";
        }
        return std::nullopt;
    }
    ExportState state{database, *car};
    state.suffix = export_suffix(disc_key);
    state.id = export_id(label, state.suffix);
    // The hash of the old label finds the car's own records, and the new one becomes the id of the
    // exported car record.
    state.old_hash = db::id_hash(label);
    state.new_hash = db::id_hash(state.id);
    state.result.id = state.id;
    state.jis = jis_of(read);
    std::optional<std::string> fault;
    try {
        gather_own_records(state);
        gather_borrowed_parts(state);
        fill_tune_shop(state, options.shop);
        add_car_record(state);
        add_notes(state);
        fault = write_export(state, read, mod_dir, std::string(disc_key), source);
    } catch (const FormatError& damaged) {
        // A disc record too short for its table, or a car too large for a records file.
        fault = label + ": " + damaged.what();
    }
    if (fault) {
        if (error) {
            *error = *fault;
        }
        return std::nullopt;
    }
    // The move is needed because returning a member of a local object would copy it.
    return std::move(state.result);
}

}  // namespace trov::data
