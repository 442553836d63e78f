#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/files/read_fn.h"
#include "data/database/mod_car.h"
#include "data/database/parts.h"
#include "data/database/records.h"
#include "data/database/table_layout.h"
#include "data/tables/raw_record.h"

namespace trov {
class Vfs;
class Volume;
}  // namespace trov

namespace trov::data {

/// The disc's cars, parts, courses and events. There is no global one: each user loads its own,
/// on one thread, after which any number of threads may read it. Record spans stay valid as long
/// as the database, also when it is moved.
class CarDatabase {
public:
    using Summary = CarSummary;
    using LabelIndex = std::map<std::string, std::size_t, std::less<>>;
    /// Picks "database/paramdb<suffix>.db"; none for the disc's own.
    using Suffix = std::optional<std::string>;

    CarDatabase() = default;
    CarDatabase(CarDatabase&&) = default;
    CarDatabase& operator=(CarDatabase&&) = default;

    /// These return true or throw FormatError, after which the database is only fit to be dropped.
    bool load(const ReadFn& read, const Suffix& suffix = {});
    bool load(const Vfs& vfs, const Suffix& suffix = {});
    bool load(const Volume& volume, const Suffix& suffix = {});

    /// `load` for callers that show the failure: it returns false and sets `error`.
    template <typename Source>
    bool try_load(const Source& source, const Suffix& suffix = {}) {
        try {
            return load(source, suffix);
        } catch (const FormatError& failure) {
            error = failure.what();
            return false;
        }
    }

    /// Why loading failed, in words for the player.
    std::string player_error() const;

    const db::Table& table(TableId id) const { return tables_[index_of(id)]; }
    /// The table's position in the disc's archive.
    std::size_t place_of(TableId table) const;
    /// The first record with that id, or null. The pointer is good until the next `put_record`.
    const ByteSpan* record(TableId table, std::uint64_t id) const;
    /// The same for code that reads whatever is missing as zeros.
    RawRecord raw(TableId table, std::uint64_t id) const;
    /// The record that a part list holds for the table; id 0 means none.
    RawRecord fitted(const PartIds& parts, TableId table) const;
    /// Adds or replaces a record, cut or filled to the table's record size. The lists and lookups
    /// below see it only after the next `decode`.
    void put_record(TableId table, Bytes bytes);

    /// What a record's field refers to: an id's label, or a text of one of the two pools.
    std::string label_at(ByteSpan record, std::size_t offset) const;
    const std::string& string_at(ByteSpan record, std::size_t offset) const;
    const std::string& unistring_at(ByteSpan record, std::size_t offset) const;

    /// Rebuilds the decoded lists from the tables.
    void decode();
    const Car* car(std::string_view label) const;
    const Car* car_by_model(std::string_view model) const;
    /// Arcade cars are not looked up.
    const CarVariant* variant(std::string_view label) const;
    const Event* event(std::string_view label) const;

    /// These replace an earlier addition of the same key in its place, so the last mod wins.
    void add_mod_car(ModCar car);
    void add_mod_maker(ModMaker maker);
    void add_mod_event(ModEvent event);
    const ModCar* mod_car(std::string_view label) const;
    /// By the id of one of its races or of its championship; null for an id not starting "X".
    const ModEvent* mod_event(std::string_view id) const;
    bool mod_course(std::string_view id) const;
    /// Adds the course that a mod's "courses/<id>.ini" describes, from a course file that `read`
    /// finds in the mod's files. A refusal is logged and recorded in `mod_problems`.
    bool load_mod_course_file(const std::string& path, const ReadFn& read);

    /// Views of one record: none for an unknown id, FormatError for a record that is too short.
    std::optional<PartInfo> part(TableId table, std::uint64_t id) const;
    std::optional<Body> body(std::uint64_t id) const;
    std::optional<Engine> engine(std::uint64_t id) const;
    std::optional<Chassis> chassis(std::uint64_t id) const;
    std::optional<Drivetrain> drivetrain(std::uint64_t id) const;
    std::optional<Gearbox> gearbox(std::uint64_t id) const;
    std::optional<Turbo> turbo(std::uint64_t id) const;
    std::optional<Tire> tire(TableId table, std::uint64_t id) const;

    /// What the tune shop has for a car in one table, by stage.
    std::vector<PartInfo> parts_for(TableId table, std::string_view car_label) const;
    std::string model_of(const Car& car) const;
    EngineSoundPick engine_sound(std::uint64_t engine_id, std::uint64_t muffler_id,
                                 std::uint64_t turbo_id) const;
    /// `side` if it is set, else the side that is usual in the maker's country.
    DriverSide driver_side(const Car& car, DriverSide side) const;
    std::string maker_country(const Car& car) const;
    Summary summarize(const Car& car) const;

    /// The language of the decoded names.
    text::Language language = text::Language::US;
    /// Country codes by maker number. Owners that need them fill this in after `load`.
    std::map<std::uint16_t, std::string> maker_countries;
    /// Labels that stand for another car's label, as (label, car label) pairs, for names that
    /// lists and replays may still carry. Owners that know of any fill this in after `load`.
    std::vector<std::pair<std::string, std::string>> label_aliases;

    db::StringTable strings;     ///< labels and plain texts
    db::StringTable unistrings;  ///< names, in the game's text encoding
    db::IdNames names;

    std::vector<Car> cars;
    std::vector<CarVariant> variants;
    std::vector<CarVariant> arcade_cars;
    std::vector<Course> courses;
    std::vector<Regulation> regulations;
    std::vector<Event> events;
    std::vector<ModCar> mod_cars;
    std::vector<ModMaker> mod_makers;
    std::vector<ModCourse> mod_courses;
    std::vector<ModEvent> mod_events;
    /// One text for each mod file that was left out: its path, ": " and why.
    std::vector<std::string> mod_problems;
    /// Problems with mod files that were loaded all the same, in the same form.
    std::vector<std::string> mod_warnings;

    std::string error;
    /// The failure is a database layout that the engine does not know.
    bool unsupported = false;

private:
    void read_files(const ReadFn& read, const std::string& suffix);
    void split_tables(const std::string& suffix);
    /// PAL discs have licence medal times of their own; this puts the NTSC-U ones in their place.
    void us_medal_times(const ReadFn& read);
    void load_mods(const ReadFn& read);
    void refuse_mod_course(const std::string& path, const std::string& reason);

    Bytes archive_bytes_;
    std::array<db::Table, kTableCount> tables_;
    TableLayout layout_ = table_layout({});
    std::array<std::unordered_map<std::uint64_t, std::size_t>, kTableCount> record_index_;
    LabelIndex car_index_;
    LabelIndex variant_index_;
    LabelIndex event_index_;
    LabelIndex model_index_;
    std::deque<Bytes> added_records_;
};

}  // namespace trov::data
