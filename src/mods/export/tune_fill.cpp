/*
 * Gives an exported car that has no tuning parts for sale on its disc those of a similar car
 * there. `fill_tune_shop` indexes the parts by owner, chooses the donor with `most_alike` and goes
 * through the shop tables with `fill_table`, which adjusts a missing part by the two cars' stock
 * parts and hands it to `add_record`. It must run after the car's own records are in the state,
 * since they decide what is missing, and before the files are written, since it adds records and a
 * note. The record spans point into the database, which must stay unchanged meanwhile.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "core/bytes/format_error.h"
#include "core/maths/numeric.h"
#include "data/tables/axle_load.h"
#include "data/tables/part_layout.h"
#include "mods/export/export_state.h"
#include "mods/export/tune_fill.h"

namespace trov::data {
namespace {

// The tables that parts are taken from, in the order in which they are filled. Brake controllers
// and tires are copied along, although `is_sold` does not count them.
constexpr TableId kShopTables[] = {
    TableId::brake,
    TableId::brake_controller,
    TableId::lightweight,
    TableId::port_polish,
    TableId::engine_balance,
    TableId::displacement,
    TableId::computer,
    TableId::na_tune,
    TableId::turbine_kit,
    TableId::flywheel,
    TableId::clutch,
    TableId::propeller_shaft,
    TableId::gear,
    TableId::suspension,
    TableId::intercooler,
    TableId::muffler,
    TableId::lsd,
    TableId::front_tire,
    TableId::rear_tire,
};

// Tires of level 10 and above are not copied, apart from those of `kDirtClass`.
constexpr std::uint8_t kFirstUnsoldTireLevel = 10;

bool is_tire_table(TableId table) {
    return table == TableId::front_tire || table == TableId::rear_tire;
}

// Gears and tires have a price field of their own; the other shop tables have the price in the
// last four bytes of the game's record, so at 28 in a clutch record of 32 bytes. The game's size
// counts here, not the length of the record at hand.
std::size_t price_at(TableId table) {
    if (table == TableId::gear) {
        return gear_field::kPrice;
    }
    return is_tire_table(table) ? tire_field::kPrice : zv3_record_size(table) - 4;
}

/// 0 when the record does not hold it.
std::uint32_t price_of(TableId table, ByteSpan record) {
    const std::size_t at = price_at(table);
    return at + 4 <= record.size() ? read_u32(record, at) : 0;
}

std::uint8_t level_of(ByteSpan record) {
    return record.size() > part_field::kStage ? record[part_field::kStage] : 0;
}

// Level 0 or a price of 0 means that the part is not for sale. Brake controllers and tires do not
// count, so a car with nothing else for sale is still one without tuning parts.
bool is_sold(TableId table, ByteSpan record) {
    return table != TableId::brake_controller && !is_tire_table(table) && record.size() >= 17 &&
           level_of(record) != 0 && price_of(table, record) != 0;
}

using Owners = std::map<std::uint64_t, std::vector<std::pair<TableId, ByteSpan>>>;

// Built once per export, so that `most_alike` need not search the tables again for each car. The
// key is the owner's id at byte 8 of the record.
Owners owners_index(const CarDatabase& db) {
    Owners owners;
    for (const TableId table : kShopTables) {
        for (const ByteSpan record : db.table(table).records) {
            if (record.size() >= 17) {
                owners[read_u64(record, 8)].emplace_back(table, record);
            }
        }
    }
    return owners;
}

bool sells_parts(const Owners& owners, std::uint64_t car) {
    const auto found = owners.find(car);
    if (found == owners.end()) {
        return false;
    }
    return std::ranges::any_of(found->second,
                               [](const auto& part) { return is_sold(part.first, part.second); });
}

// Compares from `from` up to but not including `to`. Both spans must be set and hold at least `to`
// bytes; the callers check that first.
bool same_bytes(const std::optional<ByteSpan>& a, const std::optional<ByteSpan>& b,
                std::size_t from, std::size_t to) {
    return std::equal(a->begin() + static_cast<std::ptrdiff_t>(from),
                      a->begin() + static_cast<std::ptrdiff_t>(to),
                      b->begin() + static_cast<std::ptrdiff_t>(from));
}

// Pass 0 asks for the same category, drive and turbo. Pass 1 drops the category, pass 2 the drive
// as well, and pass 3 takes any car.
bool matches_in_pass(int pass, const AlikeFacts& car, const AlikeFacts& other) {
    if (pass <= 0 && other.category != car.category) {
        return false;
    }
    if (pass <= 1 && other.drive != car.drive) {
        return false;
    }
    return pass > 2 || other.turbo == car.turbo;
}

// The first pass that finds a car ends the search, so a car with the same category, drive and
// turbo wins over a better score that matches on less. Null when no other car of the disc has
// parts for sale.
const Car* most_alike(const CarDatabase& db, const Car& car, const Owners& owners) {
    const AlikeFacts facts = facts_of(db, car);
    for (int pass = 0; pass < 4; ++pass) {
        const Car* best = nullptr;
        double best_score = 0;
        for (const Car& other : db.cars) {
            if (other.label == car.label || db.mod_car(other.label) ||
                !sells_parts(owners, db::id_hash(other.label))) {
                continue;
            }
            const AlikeFacts other_facts = facts_of(db, other);
            if (!matches_in_pass(pass, facts, other_facts)) {
                continue;
            }
            const double score = alike_score(facts, other_facts);
            // A lower score is more alike. On equal scores the car that comes first in the
            // database stays, so the choice is the same on each run.
            if (!best || score < best_score) {
                best = &other;
                best_score = score;
            }
        }
        if (best) {
            return best;
        }
    }
    return nullptr;
}

std::int16_t s16(ByteSpan bytes, std::size_t at) {
    return static_cast<std::int16_t>(read_u16(bytes, at));
}

// Keeps the part's ratio to stock: with 100 as the alike car's stock value, 120 in the part and 80
// as the exported car's stock value, the copy gets 120 * 80 / 100 = 96. A stock value of 0 cannot
// be divided by, so the part's value then stays.
void fit_brake(Bytes& copy, ByteSpan car, ByteSpan alike) {
    for (const std::size_t at :
         {brake_field::kFront, brake_field::kRear, brake_field::kHandbrake}) {
        if (alike[at] != 0) {
            copy[at] =
                saturate_round<std::uint8_t>(copy[at] * static_cast<double>(car[at]) / alike[at]);
        }
    }
}

// A value equal to the alike car's stock one is not altered by the part, so the exported car's
// stock value replaces it. A value that differs is what the part tunes, and it stays. The number
// of gears is taken from the exported car in either case.
void fit_gear(Bytes& copy, ByteSpan car, ByteSpan alike) {
    using gear_field::kFinal;
    constexpr std::size_t kReverse = gear_field::kRatios;
    copy[gear_field::kGears] = car[gear_field::kGears];
    if (read_u16(copy, kReverse) == read_u16(alike, kReverse)) {
        store_le<std::uint16_t>(copy, kReverse, read_u16(car, kReverse));
    }
    const std::int16_t a = s16(alike, kFinal.stock);
    const std::int16_t c = s16(car, kFinal.stock);
    for (const std::size_t at : {kFinal.high, kFinal.low}) {
        if (s16(copy, at) == a) {
            store_le<std::int16_t>(copy, at, c);
        }
    }
    store_le<std::int16_t>(copy, kFinal.stock, c);
    // The limits are widened where needed to take in the car's own final drive. With 4100 as the
    // alike car's stock and 3900 as this car's, limits of 3000 and 4100 become 3000 and 3900,
    // while an upper limit of 3800 is raised to 3900.
    store_le<std::int16_t>(copy, kFinal.high, std::max(s16(copy, kFinal.high), c));
    store_le<std::int16_t>(copy, kFinal.low, std::min(s16(copy, kFinal.low), c));
    // Place 0 of the ratios is the reverse gear, done above, so this starts at 1.
    for (std::size_t gear = 1; gear <= gear_field::kMaxGears; ++gear) {
        const std::size_t at = gear_field::kRatios + 2 * gear;
        if (read_u16(copy, at) == read_u16(alike, at)) {
            store_le<std::uint16_t>(copy, at, read_u16(car, at));
        }
    }
}

// `chassis` must be set and long enough for both fields; nothing is checked here.
AxleLoad load_of(const std::optional<ByteSpan>& chassis) {
    return {static_cast<double>(read_u16(*chassis, chassis_field::kWeight)),
            static_cast<double>((*chassis)[chassis_field::kFrontWeight])};
}

void fit_suspension(Bytes& copy, ByteSpan car, ByteSpan alike, const AlikeFacts& car_facts,
                    const AlikeFacts& alike_facts) {
    using suspension_field::kFront;
    using suspension_field::kRear;
    const auto& car_chassis = car_facts.chassis;
    const auto& alike_chassis = alike_facts.chassis;
    constexpr std::size_t kChassisEnd = chassis_field::kWeight + 2;
    // Without both chassis records, or with a weight of 0 for the alike car, there is no load to
    // scale from. This step is then left out, and the heights below are still shifted.
    if (car_chassis && alike_chassis && car_chassis->size() >= kChassisEnd &&
        alike_chassis->size() >= kChassisEnd &&
        read_u16(*alike_chassis, chassis_field::kWeight) != 0) {
        scale_suspension_for_load(copy, load_of(alike_chassis), load_of(car_chassis));
    }
    // The heights move by the difference of the two stock heights: at 120 for this car and 100 for
    // the alike one, a part's range of 80 to 130 becomes 100 to 150. The difference is an `int`
    // because it can be negative.
    const int df = int{read_u16(car, kFront.height.stock)} - read_u16(alike, kFront.height.stock);
    const int dr = int{read_u16(car, kRear.height.stock)} - read_u16(alike, kRear.height.stock);
    const std::pair<RangeField, int> axles[] = {{kFront.height, df}, {kRear.height, dr}};
    for (const auto& [height, shift] : axles) {
        for (const std::size_t at : {height.low, height.high, height.stock}) {
            // Without the clamp a height could wrap in its 16 bits: 10 shifted by -30 would become
            // 65516 and not 0.
            store_le<std::uint16_t>(
                copy, at,
                static_cast<std::uint16_t>(std::clamp(read_u16(copy, at) + shift, 0, 65535)));
        }
    }
}

/// The copy of the alike car's part made to suit the exported car.
void fit_part(Bytes& copy, TableId table, const ExportState& state, const Car& alike,
              const AlikeFacts& car_facts, const AlikeFacts& alike_facts) {
    const std::size_t slot = slot_of(table);
    const ByteSpan* car_stock = state.db.record(table, state.car.parts[slot]);
    const ByteSpan* alike_stock = state.db.record(table, alike.parts[slot]);
    // With either stock part missing there is nothing to compare, and the copy keeps the alike
    // car's values.
    if (!car_stock || !alike_stock) {
        return;
    }
    const auto all_hold = [&](std::size_t size) {
        return copy.size() >= size && car_stock->size() >= size && alike_stock->size() >= size;
    };
    if (table == TableId::brake && all_hold(20)) {
        fit_brake(copy, *car_stock, *alike_stock);
    } else if (table == TableId::gear && all_hold(40)) {
        fit_gear(copy, *car_stock, *alike_stock);
    } else if (table == TableId::suspension && all_hold(92)) {
        fit_suspension(copy, *car_stock, *alike_stock, car_facts, alike_facts);
    } else if (is_tire_table(table) && copy.size() >= 32 && car_stock->size() >= 32) {
        // The tire size comes from the exported car's stock tire. `add_record` runs after this and
        // so lists that size as used, not the donor's.
        std::copy_n(car_stock->begin() + tire_field::kTireSize, 8,
                    copy.begin() + tire_field::kTireSize);
    }
}

/// Whether the export already holds a priced part of the table for the car.
bool has_own_parts(const ExportState& state, TableId table) {
    for (const CarRecordFile::Record& record : state.file.records) {
        if (record.table != table) {
            continue;
        }
        if (record.data.size() < 16) {
            throw FormatError("read past end of buffer");
        }
        const std::size_t needed = table == TableId::gear ? 48 : is_tire_table(table) ? 24 : 0;
        // The copy's owner is already the exported car, hence `new_hash`. A part at level 0 or
        // without a price does not keep the table from being filled.
        if (read_u64(record.data, 8) == state.new_hash && level_of(record.data) != 0 &&
            price_of(table, record.data) != 0 && record.data.size() >= needed) {
            return true;
        }
    }
    return false;
}

// The result points into the state's records, so it must not be kept across a call to
// `add_record`, which appends to them. When several parts match, the last one is returned.
CarRecordFile::Record* same_level_part(ExportState& state, TableId table, std::uint8_t level) {
    CarRecordFile::Record* match = nullptr;
    for (CarRecordFile::Record& record : state.file.records) {
        if (record.table == table && record.data.size() >= 16 &&
            read_u64(record.data, 8) == state.new_hash && level_of(record.data) == level) {
            match = &record;
        }
    }
    return match;
}

// The car lists its parts by disc id while `id` belongs to a copy, so `remap` has to translate
// before the two can be compared.
bool is_fitted(const ExportState& state, std::uint64_t id) {
    for (const std::uint64_t part : state.car.parts) {
        const auto found = state.remap.find(part);
        if (found != state.remap.end() && found->second == id) {
            return true;
        }
    }
    return false;
}

// Returns how many parts were added or given a price; the sum over the tables goes into the note
// for the player.
int fill_table(ExportState& state, TableId table, const Car& alike,
               const std::vector<std::pair<TableId, ByteSpan>>& alike_parts,
               const AlikeFacts& car_facts, const AlikeFacts& alike_facts) {
    int count = 0;
    for (const auto& [part_table, record] : alike_parts) {
        const std::uint8_t level = level_of(record);
        const bool usable_level = !is_tire_table(table) || level < kFirstUnsoldTireLevel ||
                                  level == tire_field::kDirtClass;
        // Parts that the alike car itself has fitted are passed over, as is level 0.
        if (part_table != table || record.size() < 17 || level == 0 || !usable_level ||
            std::ranges::find(alike.parts, read_u64(record, 0)) != alike.parts.end()) {
            continue;
        }
        // This also finds parts added earlier in the loop, so a second donor part of the same
        // level is not copied as well.
        if (CarRecordFile::Record* match = same_level_part(state, table, level)) {
            const std::uint32_t price = price_of(table, record);
            // A part that the export already holds at this level is kept and just receives the
            // donor's price. That needs a part with no price yet that is not fitted to the car,
            // and a donor price other than 0.
            if (is_fitted(state, read_u64(match->data, 0)) || price_of(table, match->data) != 0 ||
                price == 0) {
                continue;
            }
            const std::size_t at = price_at(table);
            if (at + 4 <= match->data.size()) {
                store_le<std::uint32_t>(match->data, at, price);
            }
            ++count;
        } else {
            Bytes copy = to_bytes(record);
            // The fitting comes first because `add_record` takes the bytes as they are and reads
            // the references from them. It also replaces the donor's id and owner in the copy.
            fit_part(copy, table, state, alike, car_facts, alike_facts);
            state.add_record(table, copy, alike.label);
            ++count;
        }
    }
    return count;
}

}  // namespace

// A record that is missing or too short leaves its facts at their defaults, so cars with
// incomplete data can still be compared.
AlikeFacts facts_of(const CarDatabase& db, const Car& car) {
    AlikeFacts facts;
    const auto record = [&](TableId table) -> std::optional<ByteSpan> {
        const std::uint64_t id = part_id(car.parts, table);
        const ByteSpan* found = id == 0 ? nullptr : db.record(table, id);
        return found ? std::optional(*found) : std::nullopt;
    };
    if (const auto drivetrain = record(TableId::drivetrain);
        drivetrain && drivetrain->size() >= 21) {
        facts.drive = (*drivetrain)[20];
    }
    if (const auto gear = record(TableId::gear); gear && gear->size() >= 18) {
        facts.gear_kind = (*gear)[17];
    }
    if (const auto turbo = record(TableId::turbine_kit); turbo && turbo->size() >= 18) {
        facts.turbo = (*turbo)[17] != 0;
    }
    facts.category = car.record.size() >= 242 ? car.record[241] : 0;
    if (const std::optional<Engine> engine = db.engine(part_id(car.parts, TableId::engine))) {
        const auto bytes = record(TableId::engine);
        // The byte is a percentage of the curve's peak: 280 at 95 gives 266. A record too short to
        // hold it counts as 100.
        const float output = bytes && bytes->size() > 66 ? (*bytes)[66] : 100.0f;
        facts.power = engine->curve_peak_ps() * output / 100;
    }
    facts.chassis = record(TableId::chassis);
    facts.engine = record(TableId::engine);
    if (facts.chassis && facts.chassis->size() >= 28) {
        facts.weight = read_u16(*facts.chassis, 26);
    }
    return facts;
}

// Lower means more alike, and the score can be negative. Logarithms make half and double the power
// equally far away. Twice the power at the same weight gives 2 * 0.69 = 1.39, and another kind of
// gearbox makes it 1.89.
double alike_score(const AlikeFacts& car, const AlikeFacts& other) {
    // The floor of 1 keeps an unknown power or weight of 0 out of the division and the logarithm.
    const float p = std::max(car.power, 1.0f);
    const float w = std::max(car.weight, 1.0f);
    const float power_gap = std::abs(std::log(p / std::max(other.power, 1.0f)));
    const float weight_gap = std::abs(std::log(w / std::max(other.weight, 1.0f)));
    double score = std::fma(2.0f, power_gap, weight_gap);
    if (other.gear_kind != car.gear_kind) {
        score += 0.5;
    }
    // Bytes 56 to 68 are not compared, the output percentage at 66 among them, so the same engine
    // is recognised at another output. Taking off 10 outweighs large gaps: power alone would have
    // to differ about 148 times to make up for it.
    if (car.engine && other.engine && car.engine->size() >= 88 && other.engine->size() >= 88 &&
        same_bytes(car.engine, other.engine, 24, 56) &&
        same_bytes(car.engine, other.engine, 69, 88)) {
        score -= 10;
    }
    if (car.chassis && other.chassis && car.chassis->size() >= 32 && other.chassis->size() >= 32 &&
        same_bytes(car.chassis, other.chassis, 16, 32)) {
        score -= 5;
    }
    return score;
}

void fill_tune_shop(ExportState& state, ExportOptions::Shop shop) {
    // Auto goes on just for discs that have the car table at another place than the game's own
    // index, while Fill goes on for any disc. Either way a car with parts of its own for sale is
    // left as it is.
    const bool other_layout = state.db.place_of(TableId::car) != index_of(TableId::car);
    if (shop == ExportOptions::Shop::Keep || (shop == ExportOptions::Shop::Auto && !other_layout)) {
        return;
    }
    const Owners owners = owners_index(state.db);
    if (sells_parts(owners, state.old_hash)) {
        return;
    }
    const Car* alike = most_alike(state.db, state.car, owners);
    if (!alike) {
        return;
    }
    const AlikeFacts car_facts = facts_of(state.db, state.car);
    const AlikeFacts alike_facts = facts_of(state.db, *alike);
    // The entry is there, since `most_alike` returns a car whose parts it found in this same
    // index.
    const auto entry = owners.find(db::id_hash(alike->label));
    int count = 0;
    for (const TableId table : kShopTables) {
        // Asked once before a table is filled, so the parts added to it do not stop its own
        // filling.
        if (has_own_parts(state, table)) {
            continue;
        }
        // A donor found in pass 2 or 3 may have another drive. Its propeller shafts and
        // limited-slip parts are then left out, while the other tables are still filled.
        const bool drive_parts = table == TableId::propeller_shaft || table == TableId::lsd;
        if (drive_parts && car_facts.drive != alike_facts.drive) {
            continue;
        }
        count += fill_table(state, table, *alike, entry->second, car_facts, alike_facts);
    }
    state.result.shop_parts = count;
    if (count > 0) {
        state.result.shop_donor = alike->label;
        std::string name = state.clean(alike->name);
        if (name.empty()) {
            name = alike->label;
        }
        // Placed before the notes already there, so it comes first among those in the car's ini
        // file.
        state.result.notes.insert(
            state.result.notes.begin(),
            "its disc sells no tuning parts for it: the tune shop sells it those of the " + name +
                " (" + alike->label + "), the most alike car there, fitted to it (" +
                std::to_string(count) + " parts)");
    }
}

}  // namespace trov::data
