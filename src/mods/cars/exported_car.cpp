/*
 * Puts a car that comes with its own records into the database. take sorts the file's records: the
 * car record goes to car_, parts owned by the car to own_, and shared ones straight into the
 * database, under a new id if they clash. Once all are sorted, references to renamed records are
 * corrected, pokes applied, and the car, arcade and dealer data derived from the finished parts.
 * The own parts and the car record are stored last, which empties them, so an object serves for
 * one add. Problems leave as BuildFault or FormatError.
 */
#include <algorithm>
#include <map>

#include "core/bytes/format_error.h"
#include "core/text/strings.h"
#include "data/database/mod_car.h"
#include "data/mod_files/mod_file_read.h"
#include "data/tables/car_records_file.h"
#include "mods/cars/car_builder.h"
#include "mods/cars/mod_cars.h"

namespace trov::data {
namespace {

constexpr std::size_t kEngineOutput = 66;
// Marks a car without a maker code; fill_car_record turns it into 0.
constexpr std::uint16_t kNoMaker = 0xFFFF;

/// Part tables whose records a car owns.
bool is_own_part_table(TableId table) {
    // The comparison relies on the order of TableId: a table inserted before lsd counts as a car's
    // own part unless it is excluded like steer.
    return (index_of(table) <= index_of(TableId::lsd) && table != TableId::steer) ||
           table == TableId::front_tire || table == TableId::rear_tire;
}

bool agree(ByteSpan a, ByteSpan b) {
    // Only the common length is compared, so a record that is cut short but otherwise equal still
    // agrees with the longer one.
    const std::size_t shorter = std::min(a.size(), b.size());
    return std::ranges::equal(a.first(shorter), b.first(shorter));
}

/// Puts one car records file's car into a database, step by step.
class ExportedCar {
public:
    ExportedCar(CarDatabase& db, const ModCarDef& def, const text::JisTable* jis)
        : db_(db), def_(def), jis_(jis), car_id_(db::id_hash(def.label)) {}

    void add() {
        // own_texts_ keeps pointers into these records, so the file must live until
        // relabel_references is done.
        const CarRecordFile file = read_file();
        for (const CarRecordFile::Record& entry : file.records) {
            take(entry);
        }
        if (!car_) {
            fail(": no car record");
        }
        // Runs after the whole loop because a shared record can be renamed after a record that
        // refers to it was taken. It also pads a short car record, which own_of_slot needs to read
        // the part slots.
        relabel_references();
        apply_pokes(def_, [this](TableId table) { return own_of_slot(table); });
        for (const TableId table : {TableId::chassis, TableId::racing_modify, TableId::engine,
                                    TableId::drivetrain, TableId::gear}) {
            // An own record counts only if the car record's slot names it, so a part that is in
            // the file but not fitted does not satisfy this.
            if (!own_of_slot(table)) {
                fail(": no stock chassis, body, engine, drivetrain and gearbox of its own");
            }
        }
        fill_car_record();
        std::optional<Bytes> arcade = arcade_record();
        // The arcade record and the dealer entry read the own parts, so both are made before the
        // loop below moves the bytes out.
        ModCar car = mod_car();
        for (MadeRecord& own : own_) {
            db_.put_record(own.table, std::move(own.bytes));
        }
        db_.put_record(TableId::car, std::move(car_->bytes));
        if (arcade) {
            db_.put_record(TableId::arcade_car, std::move(*arcade));
        }
        db_.add_mod_car(std::move(car));
    }

private:
    [[noreturn]] void fail(const std::string& text) const { throw BuildFault{def_.records + text}; }

    CarRecordFile read_file() const {
        const std::optional<Bytes> bytes = read_mod_file(mod_car_path(def_.path, def_.records));
        if (!bytes) {
            throw BuildFault{"cannot read its records file " + def_.records};
        }
        std::string error;
        std::optional<CarRecordFile> file = parse_car_records(*bytes, &error);
        if (!file) {
            fail(": " + error);
        }
        return std::move(*file);
    }

    void take(const CarRecordFile::Record& entry) {
        if (entry.data.size() < 8) {
            throw FormatError("read past end of buffer");
        }
        // The id must be the hash of the name, since the name is what gets registered and what a
        // new id is derived from.
        if (read_u64(entry.data, 0) != db::id_hash(entry.name)) {
            fail(": record " + entry.name + " has another id");
        }
        if (entry.table == TableId::car) {
            // Refuses a second car record as well as one with another label.
            if (car_ || entry.name != def_.label) {
                fail(": its car record is not " + def_.label);
            }
            car_ = MadeRecord{TableId::car, entry.data};
            return;
        }
        if (is_own_part_table(entry.table)) {
            if (entry.data.size() < 16) {
                throw FormatError("read past end of buffer");
            }
            // Bytes 8 to 15 of a part name the car that owns it. A part of some other car is
            // treated as shared.
            if (read_u64(entry.data, 8) == car_id_) {
                take_own(entry);
                return;
            }
        }
        take_shared(entry);
    }

    void take_own(const CarRecordFile::Record& entry) {
        const ByteSpan* here = db_.record(entry.table, read_u64(entry.data, 0));
        // A record already stored under this id may be replaced if it belongs to this same car.
        // One that is owned by another car, or too short to tell, is refused.
        if (here && (here->size() < 16 || read_u64(*here, 8) != car_id_)) {
            throw BuildFault{"its part " + entry.name + " is a record of another car on this disc"};
        }
        own_.push_back({entry.table, entry.data});
        // Kept in step with own_: the same index gives a record and the file entry with its texts.
        own_texts_.push_back(&entry);
    }

    void take_shared(const CarRecordFile::Record& entry) {
        const std::uint64_t id = read_u64(entry.data, 0);
        const ByteSpan* here = db_.record(entry.table, id);
        // The same record is already there, so the database's copy serves and no reference
        // changes.
        if (here && agree(*here, entry.data)) {
            return;
        }
        std::string label = entry.name;
        Bytes bytes = entry.data;
        if (here) {
            // A different record holds this id. The new one takes the car's label as a suffix, so
            // "tyre_a" for "mycar" becomes "tyre_a_mycar", and the id is hashed again. The old id
            // is remembered for relabel.
            label += "_" + def_.label;
            const std::uint64_t renamed = db::id_hash(label);
            store_le<std::uint64_t>(bytes, 0, renamed);
            relabelled_[id] = renamed;
        }
        db_.names.add(label);
        db_.put_record(entry.table, std::move(bytes));
    }

    void relabel(MadeRecord& record, std::size_t from) const {
        // Every eight-byte step is looked up as a possible id; a shorter tail is left alone. From
        // 16 in a 30-byte record only the word at 16 is tested, since 24 + 8 exceeds 30.
        for (std::size_t at = from; at + 8 <= record.bytes.size(); at += 8) {
            const auto found = relabelled_.find(read_u64(record.bytes, at));
            if (found != relabelled_.end()) {
                record.put<std::uint64_t>(at, found->second);
            }
        }
    }

    void relabel_references() {
        // Starts behind the car's own id; parts start at 16, behind their own id and their
        // owner's.
        relabel(*car_, 8);
        for (std::size_t index = 0; index < own_.size(); ++index) {
            relabel(own_[index], 16);
            // Texts follow relabelling, so that relabel looks at the bytes as the file had them
            // and not at freshly written pool indices.
            apply_texts(own_[index], *own_texts_[index]);
            db_.names.add(own_texts_[index]->name);
        }
        // Padding lets the later slot reads and field writes fit. A longer record keeps its extra
        // bytes.
        if (car_->bytes.size() < car_field::kSize) {
            car_->bytes.resize(car_field::kSize);
        }
    }

    void apply_texts(MadeRecord& record, const CarRecordFile::Record& entry) {
        // The file carries the texts themselves because ids and pool indices belong to one
        // database. Names are written back as eight-byte ids, the other two kinds as 16-bit
        // indices from their own pools.
        for (const CarRecordFile::Text& text : entry.texts) {
            if (text.kind == CarRecordFile::kIdName) {
                record.put<std::uint64_t>(text.offset, db_.names.add(text.text));
            } else if (text.kind == CarRecordFile::kGameText) {
                record.put<std::uint16_t>(
                    text.offset, static_cast<std::uint16_t>(db_.unistrings.add(text.text)));
            } else {
                record.put<std::uint16_t>(text.offset,
                                          static_cast<std::uint16_t>(db_.strings.add(text.text)));
            }
        }
    }

    std::uint64_t slot_id(std::size_t slot) const {
        return car_->read().u64(car_field::kParts + 8 * slot);
    }

    MadeRecord* own_of_slot(TableId table) {
        for (std::size_t slot = 0; slot < kPartSlots; ++slot) {
            if (kCarPartTables[slot] != table) {
                continue;
            }
            for (MadeRecord& own : own_) {
                // Matching the table is not enough: the id must be the one in the car's slot. The
                // pointer leads into own_, so it holds only while nothing is added there.
                if (own.table == table && read_u64(own.bytes, 0) == slot_id(slot)) {
                    return &own;
                }
            }
        }
        return nullptr;
    }

    void fill_car_record() {
        using namespace car_field;
        const std::string maker = game_text(def_.maker, jis_);
        std::uint16_t maker_code = 0;
        for (const Car& other : db_.cars) {
            if (!db_.mod_car(other.label) && equals_ignore_case(other.maker_name, maker)) {
                // With no match, or a match that has no code, the maker code is 0.
                maker_code = other.maker == kNoMaker ? 0 : other.maker;
                break;
            }
        }
        MadeRecord& car = *car_;
        car.put<std::uint64_t>(0, car_id_);
        put_car_texts(db_, def_, jis_, maker, maker_code, car);
        // Year and price from the definition win; otherwise the values in the file's car record
        // stay.
        if (def_.year) {
            car.put<std::uint16_t>(kYear, *def_.year);
        }
        if (def_.price) {
            car.put<std::uint32_t>(kPrice, *def_.price);
        }
    }

    std::optional<Bytes> arcade_record() {
        const std::vector<ByteSpan>& arcade = db_.table(TableId::arcade_car).records;
        if (arcade.empty()) {
            return std::nullopt;
        }
        // The first arcade record serves as the template, with its ids and slots overwritten.
        MadeRecord record{TableId::arcade_car, to_bytes(arcade.front())};
        record.put<std::uint64_t>(0, car_id_);
        record.put<std::uint64_t>(variant_field::kCar, car_id_);
        for (std::size_t slot = 0; slot < kPartSlots; ++slot) {
            record.put<std::uint64_t>(variant_field::kParts + 8 * slot, slot_id(slot));
        }
        stock_arcade_settings(record.bytes, [this](std::size_t slot) -> std::optional<ByteSpan> {
            if (slot >= kPartSlots) {
                return std::nullopt;
            }
            // Own parts are not in the database yet, whereas shared ones were stored by
            // take_shared, hence the two lookups.
            if (const MadeRecord* own = own_of_slot(kCarPartTables[slot])) {
                return ByteSpan(own->bytes);
            }
            const ByteSpan* found = db_.record(kCarPartTables[slot], slot_id(slot));
            return found ? std::optional(*found) : std::nullopt;
        });
        return std::move(record.bytes);
    }

    ModCar mod_car() {
        ModCar car;
        fill_dealer_fields(def_, jis_, car);
        car.from_records = true;
        if (!def_.bank.empty()) {
            car.sound_bank = mod_car_path(def_.path, def_.bank);
        }
        const MadeRecord* chassis = own_of_slot(TableId::chassis);
        // The weight is the 16-bit value at 26, so the record needs 28 bytes; a shorter one counts
        // as weight 0. The chassis itself is present because add has checked it.
        const float weight = chassis->bytes.size() < 28 ? 0.0f : chassis->u16(26);
        float power = 0;
        if (const MadeRecord* engine = own_of_slot(TableId::engine)) {
            const std::optional<Engine> view = engine_view(*engine);
            // Peak power is scaled by the output byte as a percentage: 200 PS at 95 gives 190. An
            // engine without a typed view counts as 0.
            power = view ? view->curve_peak_ps() * engine->u8(kEngineOutput) / 100.0f : 0.0f;
        }
        choose_arcade_class(def_, weight, power, car);
        return car;
    }

    /// The engine's typed view, read from the record that is about to be stored.
    std::optional<Engine> engine_view(const MadeRecord& engine) {
        // The typed view comes from the database, so the record has to go in first. own_ keeps its
        // bytes, and add stores them again with the other parts.
        db_.put_record(TableId::engine, engine.bytes);
        return db_.engine(read_u64(engine.bytes, 0));
    }

    CarDatabase& db_;
    const ModCarDef& def_;
    const text::JisTable* jis_;
    std::uint64_t car_id_;
    // Empty until take meets the car record; slot_id and all steps after the loop in add need it
    // set.
    std::optional<MadeRecord> car_;
    std::vector<MadeRecord> own_;
    std::vector<const CarRecordFile::Record*> own_texts_;
    // From the id a shared record has in the file to the id it was stored under.
    std::map<std::uint64_t, std::uint64_t> relabelled_;
};

}  // namespace

void add_exported_car(CarDatabase& db, const ModCarDef& def, const text::JisTable* jis) {
    ExportedCar(db, def, jis).add();
}

}  // namespace trov::data
