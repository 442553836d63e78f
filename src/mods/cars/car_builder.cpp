/*
 * Builds a mod car by cloning the donor's part records under new ids, editing the clones in memory
 * and storing them at the end. `clones_` holds the records, `clone_of_` leads from a donor
 * record's id to its clone, and `slots_` lists the parts the new car fits. The cloning steps must
 * come first, since the later ones find their records through `slot_clone`. `add_mod_car` is the
 * way in: it also takes cars that come with their own records, and turns a BuildFault into false
 * and a text.
 */
#include "mods/cars/car_builder.h"

#include <algorithm>
#include <cstring>

#include "core/bytes/format_error.h"
#include "mods/cars/mod_cars.h"

namespace trov::data {
namespace {

// A part record starts with two u64 values, its own id at 0 and its car's id at 8.
constexpr std::size_t kOwnerEnd = 16;

/// Tables whose records are never a car's own: shared with the donor, or not parts at all.
bool is_shared_table(TableId table) {
    const std::size_t index = index_of(table);
    // The second test relies on the order of `TableId`: whatever lies from `tcsc` to
    // `tire_compound` counts as shared.
    return table == TableId::steer ||
           (index >= index_of(TableId::tcsc) && index <= index_of(TableId::tire_compound));
}

/// An electric car has none of these parts.
bool is_combustion_table(TableId table) {
    // The engine table is not listed, because an electric car keeps an engine record to hold its
    // motor's curve.
    switch (table) {
    case TableId::port_polish:
    case TableId::engine_balance:
    case TableId::displacement:
    case TableId::computer:
    case TableId::na_tune:
    case TableId::turbine_kit:
    case TableId::flywheel:
    case TableId::clutch:
    case TableId::propeller_shaft:
    case TableId::intercooler:
    case TableId::muffler:
        return true;
    default:
        return false;
    }
}

/// Tables of which only the donor's stock record is cloned, not its upgrades.
bool only_stock_part(TableId table, bool electric) {
    return table == TableId::racing_modify || table == TableId::engine ||
           (electric && (table == TableId::drivetrain || table == TableId::gear));
}

/// The stock parts that the car must have of its own, cloned under a name of the table's.
bool is_own_stock_table(TableId table) {
    switch (table) {
    case TableId::chassis:
    case TableId::racing_modify:
    case TableId::engine:
    case TableId::drivetrain:
    case TableId::gear:
    case TableId::suspension:
    case TableId::front_tire:
    case TableId::rear_tire:
        return true;
    default:
        return false;
    }
}

}  // namespace

float MadeRecord::f32(std::size_t at) const {
    const std::uint32_t bits = read().u32(at);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

CarBuilder::CarBuilder(CarDatabase& db, const ModCarDef& def, const text::JisTable* jis)
    : db_(db), def_(def), jis_(jis) {}

void CarBuilder::build() {
    donor_ = db_.car(def_.donor);
    if (!donor_) {
        throw BuildFault{"donor '" + def_.donor + "' is not a car on this disc"};
    }
    if (db_.mod_car(def_.donor)) {
        throw BuildFault{"donor '" + def_.donor + "' is a mod car; use a disc car"};
    }
    // Set before any cloning, as `clone` writes it into each record as the owner.
    car_id_ = db::id_hash(def_.label);
    clone_donor_parts();
    fill_slots();
    // From here on the five stock clones are known to exist, so later steps dereference
    // `slot_clone` for them without a check.
    require_stock_records();
    change_body();
    change_suspension();
    change_tires();
    change_grip();
    change_brakes();
    choose_curve();
    write_curve();
    change_engine_limits();
    write_engine_texts();
    change_drivetrain();
    change_gearbox();
    // The raw changes come after the computed ones, so they are not overwritten by the steps
    // above.
    apply_pokes();
    store(car_record(), arcade_record());
}

void CarBuilder::clone_donor_parts() {
    const std::uint64_t donor_id = db::id_hash(def_.donor);
    for (std::size_t index = 0; index < kPieceTableCount; ++index) {
        const auto table = static_cast<TableId>(index);
        if (is_shared_table(table) || (def_.electric && is_combustion_table(table))) {
            continue;
        }
        // The table grows as clones are stored only at the end, so its list stays put.
        for (const ByteSpan record : db_.table(table).records) {
            if (record.size() < kOwnerEnd || read_u64(record, 8) != donor_id) {
                continue;
            }
            const std::uint64_t id = read_u64(record, 0);
            // For these tables a record that the donor owns but does not fit as stock is an
            // upgrade, and is passed over.
            if (only_stock_part(table, def_.electric) &&
                std::ranges::find(donor_->parts, id) == donor_->parts.end()) {
                continue;
            }
            std::string label = db_.names.name(id);
            const std::size_t at = label.find(def_.donor);
            // A record whose name lacks the donor's label cannot be renamed this way. If it sits
            // in a slot of an own stock table, `fill_slots` clones it under another name.
            if (at == std::string::npos) {
                continue;
            }
            // With donor "abc" and new label "xyz", a record named "gear_abc" is cloned as
            // "gear_xyz". Only the first occurrence is replaced.
            label.replace(at, def_.donor.size(), def_.label);
            clone(table, id, record, label);
        }
    }
}

void CarBuilder::clone(TableId table, std::uint64_t id, ByteSpan bytes, const std::string& label) {
    if (bytes.size() < 8) {
        throw FormatError("read past end of buffer");
    }
    MadeRecord made{table, to_bytes(bytes)};
    made.put<std::uint64_t>(0, db_.names.add(label));
    made.put<std::uint64_t>(8, car_id_);
    // An index is kept rather than a pointer, since `push_back` may move the records. It is taken
    // before the push, so it is the new clone's place.
    clone_of_[id] = clones_.size();
    clones_.push_back(std::move(made));
}

// Starts from the donor's slots and swaps in the clones' ids. A slot with no clone keeps the
// donor's id and so shares that record; 0 means no part.
void CarBuilder::fill_slots() {
    slots_ = donor_->parts;
    for (std::size_t slot = 0; slot < kPartSlots; ++slot) {
        const TableId table = kCarPartTables[slot];
        if (def_.electric && is_combustion_table(table)) {
            slots_[slot] = 0;
            continue;
        }
        const std::uint64_t id = slots_[slot];
        if (id == 0) {
            continue;
        }
        // The donor may fit a stock part that belongs to another car, which `clone_donor_parts`
        // skips. The new car needs its own copy, or the edits that follow would have no record to
        // change.
        if (!clone_of_.contains(id) && is_own_stock_table(table)) {
            if (const ByteSpan* record = db_.record(table, id)) {
                clone(table, id, *record, std::string(table_name(table)) + "_" + def_.label);
            }
        }
        if (const auto found = clone_of_.find(id); found != clone_of_.end()) {
            slots_[slot] = read_u64(clones_[found->second].bytes, 0);
        }
    }
}

// Finds the clone fitted in the table's slot, or null when the slot is empty or still names a
// shared record. The pointer holds only until `clones_` grows.
MadeRecord* CarBuilder::slot_clone(TableId table) {
    const std::uint64_t id = part_id(slots_, table);
    for (MadeRecord& made : clones_) {
        if (made.table == table && read_u64(made.bytes, 0) == id) {
            return &made;
        }
    }
    return nullptr;
}

void CarBuilder::require_stock_records() {
    for (const TableId table : {TableId::chassis, TableId::racing_modify, TableId::engine,
                                TableId::drivetrain, TableId::gear}) {
        if (!slot_clone(table)) {
            throw BuildFault{"donor '" + def_.donor +
                             "' lacks a stock chassis/body/engine/drivetrain/gear record"};
        }
    }
}

std::uint16_t CarBuilder::unistring(std::string_view text) {
    return static_cast<std::uint16_t>(db_.unistrings.add(text));
}

std::uint16_t CarBuilder::plain_string(std::string_view text) {
    return static_cast<std::uint16_t>(db_.strings.add(text));
}

std::string CarBuilder::game(std::string_view text) const {
    return game_text(text, jis_);
}

bool add_mod_car(CarDatabase& database, const ModCarDef& def, std::string* error,
                 const text::JisTable* jis) {
    const auto fail = [&](const std::string& text) {
        if (error) {
            *error = text;
        }
        return false;
    };
    // A label that is already a mod car passes this check; only a disc car's label is refused.
    if (database.car(def.label) && !database.mod_car(def.label)) {
        return fail("label '" + def.label + "' is already a disc car");
    }
    try {
        if (!def.records.empty()) {
            add_exported_car(database, def, jis);
        } else {
            CarBuilder(database, def, jis).build();
        }
    } catch (const BuildFault& fault) {
        return fail(fault.text);
    }
    return true;
}

}  // namespace trov::data
