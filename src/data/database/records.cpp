/*
 * Decodes the records of cars, variants, courses, regulations and events into plain structs and
 * answers lookups by label. `decode` rebuilds the lists from the raw tables, along with indexes
 * from label to list position, and the lookups go through those indexes. It therefore has to run
 * again after a table changes, as it does when a mod adds courses. The region and name-field rules
 * at the end depend on the language alone.
 */
#include "data/database/records.h"

#include "data/database/car_database.h"
#include "disc/release/units.h"

namespace trov::data {
namespace {

using text::Language;

constexpr std::size_t kIdSize = 8;

PartIds read_parts(ByteSpan record, std::size_t offset) {
    return read_le<PartIds>(record, offset);
}

Car decode_car(const CarDatabase& db, ByteSpan record) {
    // Checked up front because fields below are indexed directly. The exception is not caught
    // here, so one short record ends the whole decode.
    if (record.size() < car_field::kSize) {
        throw FormatError("car record too small");
    }
    const CarNameFields names = car_name_fields(db.language);
    // Japanese has name fields of its own, so the Latin names come from the US ones; for other
    // languages both pairs are the same.
    const CarNameFields latin = db.language == Language::JP ? car_name_fields(Language::US) : names;
    Car car;
    car.label = db.label_at(record, 0);
    // If the id yields no label, the record's own text number supplies it.
    if (car.label.empty()) {
        car.label = db.string_at(record, car_field::kLabel);
    }
    car.name = db.unistring_at(record, names.name);
    car.name2 = db.unistring_at(record, names.name2);
    car.latin_name = db.unistring_at(record, latin.name);
    car.latin_name2 = db.unistring_at(record, latin.name2);
    car.maker_name = db.unistring_at(record, car_field::kMakerName);
    car.maker = read_u16(record, car_field::kMaker);
    car.year = read_u16(record, car_field::kYear);
    car.price = read_u32(record, car_field::kPrice);
    car.aux_flag = record[car_field::kAuxFlag];
    car.parts = read_parts(record, car_field::kParts);
    car.record = record;
    return car;
}

CarVariant decode_variant(const CarDatabase& db, ByteSpan record) {
    return {db.label_at(record, 0), db.label_at(record, variant_field::kCar),
            read_parts(record, variant_field::kParts), slice(record, variant_field::kSettings),
            record};
}

Course decode_course(const CarDatabase& db, ByteSpan record) {
    Course course{db.label_at(record, 0), db.unistring_at(record, course_field::kName),
                  read_u8(record, course_field::kSurface)};
    if (course.label.empty()) {
        course.label = db.string_at(record, course_field::kLabel);
    }
    // A lone dash stands for no name.
    if (course.name == "-") {
        course.name.clear();
    }
    return course;
}

Regulation decode_regulation(const CarDatabase& db, ByteSpan record) {
    Regulation regulation{db.label_at(record, 0), {}};
    // The record's size sets the number of slots: 264 bytes hold (264 - 8) / 8 = 32 of them. Empty
    // slots are dropped.
    for (std::size_t at = regulation_field::kCars; fits(record, at, kIdSize); at += kIdSize) {
        std::string label = db.label_at(record, at);
        if (!label.empty() && label != kNoCarLabel) {
            regulation.cars.push_back(std::move(label));
        }
    }
    return regulation;
}

Event decode_event(const CarDatabase& db, ByteSpan record) {
    if (record.size() < event_field::kSize) {
        throw FormatError("event record too small");
    }
    Event event;
    event.label = db.label_at(record, 0);
    event.course = db.label_at(record, event_field::kCourse);
    for (std::size_t slot = 0; slot < event_field::kEntrySlots; ++slot) {
        const std::uint64_t id = read_u64(record, event_field::kEntries + kIdSize * slot);
        const std::string label = db.names.name(id);
        // Empty slots are skipped, so a position in `entries` is not a slot number and cannot
        // index the record's other per-slot data. An id with no known name still counts as an
        // entrant and becomes "?".
        if (id != kNoneId && label != "-") {
            event.entries.push_back(label.empty() ? "?" : label);
        }
    }
    if (read_u64(record, event_field::kRegulation) != kNoneId) {
        event.regulation = db.label_at(record, event_field::kRegulation);
    }
    event.race_mode = db.label_at(record, event_field::kRaceMode);
    event.laps = record[event_field::kLaps];
    event.cars = record[event_field::kCars];
    event.record = record;
    return event;
}

template <typename Decoded>
std::vector<Decoded> decode_table(const CarDatabase& db, TableId table,
                                  Decoded (*decode)(const CarDatabase&, ByteSpan)) {
    std::vector<Decoded> list;
    list.reserve(db.table(table).records.size());
    for (const ByteSpan record : db.table(table).records) {
        list.push_back(decode(db, record));
    }
    return list;
}

/// Of two entries with one label, the later one is found.
template <typename Decoded>
CarDatabase::LabelIndex index_labels(const std::vector<Decoded>& list) {
    CarDatabase::LabelIndex index;
    for (std::size_t i = 0; i < list.size(); ++i) {
        index[list[i].label] = i;
    }
    return index;
}

// The pointer leads into the list itself and is good only until the next `decode` replaces that
// list.
template <typename Decoded>
const Decoded* look_up(const std::vector<Decoded>& list, const CarDatabase::LabelIndex& index,
                       std::string_view label) {
    const auto found = index.find(label);
    return found == index.end() ? nullptr : &list[found->second];
}

}  // namespace

void CarDatabase::decode() {
    cars = decode_table(*this, TableId::car, decode_car);
    car_index_ = index_labels(cars);
    // The other indexes are replaced by assignment; this one is filled in place, so entries from
    // an earlier run must go first.
    model_index_.clear();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (std::string model = model_of(cars[i]); !model.empty()) {
            // `emplace` keeps an existing entry, so of several cars that share a model the first
            // is found, the reverse of the label indexes.
            model_index_.emplace(std::move(model), i);
        }
    }
    variants = decode_table(*this, TableId::car_variant, decode_variant);
    variant_index_ = index_labels(variants);
    arcade_cars = decode_table(*this, TableId::arcade_car, decode_variant);
    courses = decode_table(*this, TableId::course, decode_course);
    regulations = decode_table(*this, TableId::regulation, decode_regulation);
    events = decode_table(*this, TableId::event, decode_event);
    event_index_ = index_labels(events);
}

const Car* CarDatabase::car(std::string_view label) const {
    return look_up(cars, car_index_, label);
}

const Car* CarDatabase::car_by_model(std::string_view model) const {
    return look_up(cars, model_index_, model);
}

const CarVariant* CarDatabase::variant(std::string_view label) const {
    return look_up(variants, variant_index_, label);
}

const Event* CarDatabase::event(std::string_view label) const {
    return look_up(events, event_index_, label);
}

CarNameFields car_name_fields(Language language) {
    switch (language) {
    case Language::JP:
        return {car_field::kNameJp, car_field::kName2Jp};
    case Language::BR:
        return {car_field::kNameBr, car_field::kName2Br};
    default:
        return {car_field::kName, car_field::kName2};
    }
}

bool car_region_offered(std::uint8_t code, Language language) {
    // Codes come in pairs: the odd one says "only there", the even one "everywhere else".
    const bool only_there = code % 2 == 1;
    // Maps each pair to one number: codes 3 and 4 both give 2, the US pair, where 3 offers the car
    // only there and 4 everywhere else. Comparing the two flags covers both cases. Code 0 and
    // codes above 8 reach the default and are offered to everyone.
    switch ((code + 1) / 2) {
    case 1:
        return only_there == (language == Language::BR);
    case 2:
        return only_there == (language == Language::US);
    case 3:
        return only_there == is_european(language);
    case 4:
        return only_there == (language == Language::JP);
    default:
        return true;
    }
}

}  // namespace trov::data
