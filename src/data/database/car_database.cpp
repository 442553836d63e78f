/*
 * Loads a disc's car database through a file reader and answers lookups by table and record id. A
 * load picks the database files by suffix, reads them, splits the archive into tables with an
 * index by id, then decodes the lists and adds the mods. Each step needs the one before it. Table
 * records are spans, into `archive_bytes_` for the disc's own and into `added_records_` for those
 * put in later, so both members have to live as long as the tables.
 */
#include "data/database/car_database.h"

#include <algorithm>

#include "core/log/log.h"
#include "disc/disc_facts.h"
#include "disc/files/volume.h"
#include "disc/vfs.h"

namespace trov::data {
namespace {

/// Events name their mode by the id of one of these, which the disc's id files do not list.
constexpr const char* kRaceModes[] = {
    "RACE_MODE_SINGLE",
    "RACE_MODE_ENDULANCE",
    "RACE_MODE_LICENSE",
    "RACE_MODE_FREE_TIME_TRIAL",
    "RACE_MODE_0_400",
    "RACE_MODE_0_1000",
    "RACE_MODE_TIME_ATTACK",
    "RACE_MODE_2P_BATTLE",
    "RACE_MODE_MAX_SPEED_CHALLENGE",
    "RACE_MODE_DEMO",
    "RACE_MODE_TIME_TRIAL",
    "RACE_MODE_FREE_PRACTICE",
    "RACE_MODE_REPLAY",
    "RACE_MODE_LOGGER",
};

// The code in "disc/.language" wins. When the file is missing or its code is unknown, the suffix
// decides: none gives JP, "_us" US, "_eu" BR, and another suffix the region's default.
text::Language language_for(const ReadFn& read, const std::string& suffix) {
    if (const std::optional<Bytes> code = read("disc/.language")) {
        if (const auto language = text::language_from_code(as_text(*code))) {
            return *language;
        }
    }
    if (suffix.empty()) {
        return text::Language::JP;
    }
    if (suffix == "_us") {
        return text::Language::US;
    }
    return suffix == "_eu" ? text::Language::BR : region_data(read).default_language();
}

std::string database_path(const char* name, const std::string& suffix) {
    return std::string("database/") + name + suffix + ".db";
}

Bytes read_required(const ReadFn& read, const std::string& path) {
    std::optional<Bytes> bytes = read(path);
    if (!bytes) {
        throw FormatError(path + " not found");
    }
    return std::move(*bytes);
}

/// Empty when the record is too short to have any.
ByteSpan medal_times_of(ByteSpan event) {
    using namespace event_field;
    return fits(event, kMedalTimes, kMedalTimesSize) ? slice(event, kMedalTimes, kMedalTimesSize)
                                                     : ByteSpan();
}

}  // namespace

bool CarDatabase::load(const ReadFn& read, const Suffix& given_suffix) {
    // A given suffix counts even when it is the empty string, which picks "database/paramdb.db";
    // the region is asked only when none was given.
    const std::string suffix = given_suffix ? *given_suffix : region_data(read).db_suffix();
    // Everything from an earlier load goes, `error` and added records included. Only the maker
    // countries and the id names are carried over, so `label_aliases` has to be filled in again
    // after each load.
    CarDatabase fresh;
    fresh.maker_countries = std::move(maker_countries);
    fresh.names = std::move(names);
    *this = std::move(fresh);

    // Set after the assignment above, which would reset it.
    language = language_for(read, suffix);
    read_files(read, suffix);
    split_tables(suffix);
    for (const char* mode : kRaceModes) {
        names.add(mode);
    }
    // This looks up the disc's own events by id, so it has to follow `split_tables`, and it comes
    // before `decode` because the decoded lists don't see a replaced record until then.
    if (suffix == "_eu") {
        us_medal_times(read);
    }
    decode();
    load_mods(read);
    return true;
}

bool CarDatabase::load(const Vfs& vfs, const Suffix& suffix) {
    return load(vfs.reader(), suffix);
}

bool CarDatabase::load(const Volume& volume, const Suffix& suffix) {
    const ReadFn read = [&](const std::string& path) -> std::optional<Bytes> {
        const Volume::Entry* entry = volume.find(path);
        if (!entry) {
            // No value lets optional files be passed over, while `read_required` turns it into a
            // FormatError.
            return std::nullopt;
        }
        return volume.read(*entry);
    };
    // The suffix is settled from the volume's own region, so the shared `load` doesn't work it out
    // from the files.
    return load(read, suffix.value_or(volume.region.db_suffix()));
}

std::string CarDatabase::player_error() const {
    return unsupported ? "This disc's car database isn't supported yet" : error;
}

void CarDatabase::read_files(const ReadFn& read, const std::string& suffix) {
    // Kept in a member because the parsed tables point into these bytes; the two string files are
    // needed only until they are parsed.
    archive_bytes_ = read_required(read, database_path("paramdb", suffix));
    const Bytes plain = read_required(read, database_path("paramstr", suffix));
    const Bytes encoded = read_required(read, database_path("paramunistr", suffix));
    strings = db::StringTable::parse(plain);
    unistrings = db::StringTable::parse(encoded);

    // The id names are optional and need both files. With one missing, `names` stays as it was.
    const std::optional<Bytes> index = read(database_path(".id_db_idx", suffix));
    const std::optional<Bytes> labels = read(database_path(".id_db_str", suffix));
    if (index && labels) {
        names.load(*index, *labels);
    }
}

void CarDatabase::split_tables(const std::string& suffix) {
    const std::vector<ByteSpan> entries = db::parse_archive(archive_bytes_);
    // Checked before the loop below, which takes one parsed table for each of the `kTableCount`
    // positions.
    if (entries.size() != kTableCount) {
        throw FormatError("paramdb: expected 36 tables, found " + std::to_string(entries.size()));
    }
    std::vector<db::Table> parsed;
    for (const ByteSpan entry : entries) {
        parsed.push_back(db::Table::parse(entry));
    }
    // The layout tells which table lies at each archive position. Tables are then stored by id, so
    // lookups don't depend on the archive's order; `place_of` gives the position back.
    layout_ = table_layout(parsed);
    for (std::size_t position = 0; position < kTableCount; ++position) {
        const std::size_t id = index_of(layout_[position]);
        tables_[id] = std::move(parsed[position]);
        for (std::size_t i = 0; i < tables_[id].records.size(); ++i) {
            // The first eight bytes of a record are its id. `emplace` leaves an existing entry
            // alone, so of two records with one id the first is found. The index holds positions,
            // not pointers, and so survives growth of the record list.
            record_index_[id].emplace(read_u64(tables_[id].records[i], 0), i);
        }
    }
    if (layout_[index_of(TableId::car)] != TableId::car) {
        log_message(LogLevel::info,
                    "CarDatabase: database/paramdb%s.db (table version 0x%04X) keeps its last six "
                    "tables in another order",
                    suffix.c_str(), table(TableId::brake).word4);
    }
}

void CarDatabase::us_medal_times(const ReadFn& read) {
    const std::optional<Bytes> archive = read("database/paramdb_us.db");
    const std::vector<ByteSpan> entries =
        archive ? db::parse_archive(*archive) : std::vector<ByteSpan>();
    // A missing US archive gives an empty list and ends here as well, leaving the disc's own times
    // in place.
    if (entries.size() != kTableCount) {
        return;
    }
    // Taken by the table's number directly, without a layout, so this relies on the event table
    // lying at that position in the US archive.
    const db::Table us_events = db::Table::parse(entries[index_of(TableId::event)]);
    int replaced = 0;
    for (const ByteSpan us_event : us_events.records) {
        // Events are matched by id. One that this disc lacks gives an empty record, so its times
        // are empty and it is skipped below.
        const ByteSpan own_event = raw(TableId::event, read_u64(us_event, 0)).bytes();
        const ByteSpan us_times = medal_times_of(us_event);
        const ByteSpan own_times = medal_times_of(own_event);
        if (us_times.empty() || own_times.empty() || std::ranges::equal(us_times, own_times)) {
            continue;
        }
        // Only the medal times change in the copy. Its id stays, so `put_record` replaces the
        // disc's event instead of adding a second one.
        Bytes copy = to_bytes(own_event);
        std::ranges::copy(us_times, copy.begin() + event_field::kMedalTimes);
        put_record(TableId::event, std::move(copy));
        ++replaced;
    }
    log_message(LogLevel::info,
                "CarDatabase: the US medal times for %d events (database/paramdb_us.db)", replaced);
}

std::size_t CarDatabase::place_of(TableId table) const {
    const auto found = std::ranges::find(layout_, table);
    // A table that the layout doesn't hold is taken to lie at its own number.
    return found == layout_.end() ? index_of(table)
                                  : static_cast<std::size_t>(found - layout_.begin());
}

const ByteSpan* CarDatabase::record(TableId table, std::uint64_t id) const {
    if (index_of(table) >= kTableCount) {
        return nullptr;
    }
    const auto& index = record_index_[index_of(table)];
    const auto found = index.find(id);
    return found == index.end() ? nullptr : &tables_[index_of(table)].records[found->second];
}

RawRecord CarDatabase::raw(TableId table, std::uint64_t id) const {
    const ByteSpan* bytes = record(table, id);
    return bytes ? RawRecord(*bytes) : RawRecord();
}

RawRecord CarDatabase::fitted(const PartIds& parts, TableId table) const {
    const std::uint64_t id = part_id(parts, table);
    return id == 0 ? RawRecord() : raw(table, id);
}

void CarDatabase::put_record(TableId id, Bytes bytes) {
    db::Table& target = tables_[index_of(id)];
    // Cuts a long record and fills a short one with zeros. A table without a record size takes the
    // bytes at their own length.
    if (target.record_size != 0) {
        bytes.resize(target.record_size);
    }
    // Without eight bytes there is no id to file the record under, so it is dropped silently.
    if (bytes.size() < sizeof(std::uint64_t)) {
        return;
    }
    // Growing a deque at its end doesn't move its elements, so spans to earlier additions stay
    // valid. Replaced bytes are kept too, and an old span still reads the old record.
    const ByteSpan stored = added_records_.emplace_back(std::move(bytes));
    // Offers the position after the last record. With 10 records a new id gets position 10 and is
    // appended; an id already at position 3 keeps 3, and that record is overwritten.
    const auto [entry, is_new] =
        record_index_[index_of(id)].emplace(read_u64(stored, 0), target.records.size());
    if (is_new) {
        target.records.push_back(stored);
    } else {
        target.records[entry->second] = stored;
    }
}

std::string CarDatabase::label_at(ByteSpan record, std::size_t offset) const {
    return names.name(read_u64(record, offset));
}

const std::string& CarDatabase::string_at(ByteSpan record, std::size_t offset) const {
    return strings.at(read_u16(record, offset));
}

const std::string& CarDatabase::unistring_at(ByteSpan record, std::size_t offset) const {
    return unistrings.at(read_u16(record, offset));
}

}  // namespace trov::data
