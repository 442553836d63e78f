/*
 * Fills in fixed-size binary records and turns them, with their labels and texts, into the files
 * of a car database. A RecordDraft writes numbers at byte offsets and returns itself, so that
 * calls can be chained; DatabaseWriter keeps the drafts by table. Records refer to each other by
 * the hash of a label and to texts by their number in a pool. Files are made from the current
 * contents on request, and load reads them back through the engine's own reader.
 */
#include "sample/cars/database_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/text/strings.h"
#include "sample/disc/db_writer.h"

namespace trov::sample {
namespace {

using data::TableId;

/// In table order. Most part records end in their four-byte price.
constexpr std::size_t kRecordSizes[data::kTableCount] = {
    24,  32, 56, 32, 24, 72, 88, 24, 32, 24, 24, 32, 40,  40,  32,  32,  32, 56,
    128, 24, 24, 48, 24, 40, 24, 16, 24, 88, 96, 96, 264, 272, 504, 264, 16, 272,
};

template <typename Field>
void store_rounded(Bytes& bytes, std::size_t at, double value) {
    // Rounding comes before the check, so for a byte 255.4 is stored as 255 while 255.5 becomes
    // 256 and throws. Halves go away from zero. Without the check a value too large would be cut
    // to something unrelated.
    const double whole = std::round(value);
    if (whole < std::numeric_limits<Field>::min() || whole > std::numeric_limits<Field>::max()) {
        throw std::out_of_range(strprintf("%g does not fit the record field at %zu", value, at));
    }
    store_le<Field>(bytes, at, static_cast<Field>(whole));
}

}  // namespace

RecordDraft& RecordDraft::u8(std::size_t at, double value) {
    store_rounded<std::uint8_t>(bytes_, at, value);
    return *this;
}

RecordDraft& RecordDraft::s8(std::size_t at, double value) {
    store_rounded<std::int8_t>(bytes_, at, value);
    return *this;
}

RecordDraft& RecordDraft::u16(std::size_t at, double value) {
    store_rounded<std::uint16_t>(bytes_, at, value);
    return *this;
}

// A double holds every 32-bit integer exactly, so nothing is lost on the way here.
RecordDraft& RecordDraft::u32(std::size_t at, double value) {
    store_rounded<std::uint32_t>(bytes_, at, value);
    return *this;
}

// Takes an integer, since a double has 53 bits of precision and would spoil a 64-bit id.
RecordDraft& RecordDraft::u64(std::size_t at, std::uint64_t value) {
    store_le<std::uint64_t>(bytes_, at, value);
    return *this;
}

// Narrowed to float, with neither the rounding nor the range check of the integer fields.
RecordDraft& RecordDraft::f32(std::size_t at, double value) {
    store_le<float>(bytes_, at, static_cast<float>(value));
    return *this;
}

// One byte per value: row(40, {1, 2, 3}) fills bytes 40 to 42.
RecordDraft& RecordDraft::row(std::size_t at, std::initializer_list<double> values) {
    for (const double value : values) {
        u8(at++, value);
    }
    return *this;
}

RecordDraft& RecordDraft::range(data::RangeField field, double low, double high, double stock) {
    return u8(field.low, low).u8(field.high, high).u8(field.stock, stock);
}

// Two bytes per value, for settings that go beyond 255.
RecordDraft& RecordDraft::wide_range(data::RangeField field, double low, double high,
                                     double stock) {
    return u16(field.low, low).u16(field.high, high).u16(field.stock, stock);
}

RecordDraft& RecordDraft::slider(data::SliderField field, int steps, double low, double high,
                                 int stock) {
    return u8(field.steps, steps).u8(field.low, low).u8(field.high, high).u8(field.stock, stock);
}

DatabaseWriter::DatabaseWriter() {
    // A text field that is left at 0 then reads as empty.
    string("");
    unistring("");
}

std::size_t DatabaseWriter::record_size(TableId table) {
    return kRecordSizes[index_of(table)];
}

// The id depends on the text alone, so a record can refer to a label before the record of that
// name exists.
std::uint64_t DatabaseWriter::label(const std::string& text) {
    labels_.add(text);
    return db::id_hash(text);
}

RecordDraft& DatabaseWriter::add_record(TableId table, Bytes record) {
    // Pads a short record with zeros and cuts a long one, so that every record has its table's
    // size.
    record.resize(record_size(table));
    // The tables are deques because adding at the end of one leaves references to its elements
    // good; a vector would move them.
    return tables_[index_of(table)].emplace_back(std::move(record));
}

// The id takes the first eight bytes, where RecordDraft::id reads it.
RecordDraft& DatabaseWriter::add(TableId table, const std::string& record_label) {
    return add_record(table, {}).u64(0, label(record_label));
}

RecordDraft& DatabaseWriter::add_part(TableId table, const std::string& part_label,
                                      const std::string& car, int stage, int price) {
    RecordDraft& record = add(table, part_label).u64(data::part_field::kCar, label(car));
    record.u8(data::part_field::kStage, stage);
    // Other tables have no price field, so a price given for them is ignored.
    if (data::is_part_table(table)) {
        record.u32(data::price_offset(table, record_size(table)), price);
    }
    return record;
}

// Compares ids, not texts. Adding does not check for duplicates, so a caller that wants a label
// once has to ask here first.
bool DatabaseWriter::has(TableId table, std::string_view record_label) const {
    return std::ranges::count(tables_[index_of(table)], db::id_hash(record_label),
                              &RecordDraft::id) != 0;
}

DatabaseWriter::Files DatabaseWriter::files(const std::string& suffix) const {
    std::vector<Bytes> tables;
    for (std::size_t i = 0; i < data::kTableCount; ++i) {
        std::vector<Bytes> records;
        for (const RecordDraft& record : tables_[i]) {
            records.push_back(record.bytes());
        }
        // Empty tables are written too, which keeps each table at its own index in the archive.
        // The size is passed along because an empty one has no record to show it.
        tables.push_back(write_table(kRecordSizes[i], records));
    }
    Files files;
    files["database/paramdb" + suffix + ".db"] = write_archive(tables);
    files["database/paramstr" + suffix + ".db"] = write_string_pool(strings_.strings);
    files["database/paramunistr" + suffix + ".db"] = write_string_pool(unistrings_.strings);
    files["database/.id_db_idx" + suffix + ".db"] = write_id_index(labels_.strings);
    files["database/.id_db_str" + suffix + ".db"] = write_string_pool(labels_.strings);
    return files;
}

data::CarDatabase DatabaseWriter::load() const {
    // The suffix merely names the files in this map; nothing goes to a disc. A path that was not
    // written is answered with nullopt.
    const Files written = files("_us");
    data::CarDatabase database;
    database.load([&](const std::string& path) {
        return written.contains(path) ? std::optional(written.at(path)) : std::nullopt;
    });
    return database;
}

}  // namespace trov::sample
