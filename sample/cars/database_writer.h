#pragma once

#include <deque>
#include <initializer_list>
#include <map>
#include <string>

#include "data/database/car_database.h"
#include "data/tables/part_layout.h"

namespace trov::sample {

/// One record being filled in. Values are rounded to the nearest integer, and one that does not
/// fit its field throws.
class RecordDraft {
public:
    explicit RecordDraft(Bytes bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t id() const { return read_u64(bytes_, 0); }
    const Bytes& bytes() const { return bytes_; }

    RecordDraft& u8(std::size_t at, double value);
    RecordDraft& s8(std::size_t at, double value);
    RecordDraft& u16(std::size_t at, double value);
    RecordDraft& u32(std::size_t at, double value);
    RecordDraft& u64(std::size_t at, std::uint64_t value);
    RecordDraft& f32(std::size_t at, double value);
    /// Consecutive bytes.
    RecordDraft& row(std::size_t at, std::initializer_list<double> values);
    RecordDraft& range(data::RangeField field, double low, double high, double stock);
    RecordDraft& wide_range(data::RangeField field, double low, double high, double stock);
    RecordDraft& slider(data::SliderField field, int steps, double low, double high, int stock);

private:
    Bytes bytes_;
};

/// Collects records, labels and texts, and writes the five files of a car database.
class DatabaseWriter {
public:
    using Files = std::map<std::string, Bytes>;

    DatabaseWriter();

    /// Files a label, so that its id can be turned back into it, and returns the id.
    std::uint64_t label(const std::string& text);
    /// The number of a text in the plain pool and in the pool of names.
    std::size_t string(std::string_view text) { return strings_.add(text); }
    std::size_t unistring(std::string_view text) { return unistrings_.add(text); }

    /// A new record of zeros under that label. The reference stays good.
    RecordDraft& add(data::TableId table, const std::string& label);
    /// The same with the car, stage and price that parts have.
    RecordDraft& add_part(data::TableId table, const std::string& label, const std::string& car,
                          int stage = 0, int price = 0);
    RecordDraft& add_record(data::TableId table, Bytes record);
    bool has(data::TableId table, std::string_view label) const;

    /// By their paths on a disc whose database has that suffix.
    Files files(const std::string& suffix) const;
    /// What the engine makes of those files.
    data::CarDatabase load() const;

    static std::size_t record_size(data::TableId table);

private:
    std::array<std::deque<RecordDraft>, data::kTableCount> tables_;
    db::StringTable labels_;
    db::StringTable strings_;
    db::StringTable unistrings_;
};

}  // namespace trov::sample
