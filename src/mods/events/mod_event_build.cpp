/*
 * Turns a mod's event definition into race records by copying one of the database's single-race
 * events and overwriting chosen bytes. add_mod_event runs an EventBuilder once: it picks the
 * template, stores the tuned cars, drops cars the database lacks, checks the races, then stores
 * the regulation and one record per race. Settings that are hard to write byte by byte are copied
 * as blocks from other events at the same offsets. Each refusal comes back before a regulation or
 * race record is stored, though tuned variants may already be in the database by then. The order
 * matters because storing tunes can rebuild the event list that the builder points into.
 */
#include <algorithm>
#include <map>

#include "core/log/log.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "data/database/mod_event_ids.h"
#include "mods/events/mod_events.h"
#include "sim/spec/equipment.h"

namespace trov::data {
namespace {

constexpr const char* kSingleRace = "RACE_MODE_SINGLE";
constexpr const char* kEndurance = "RACE_MODE_ENDULANCE";
// build() writes this limit out as "10" in its message, so the two change together. Championship
// races are numbered from 501, which makes the last possible one 0510.
constexpr std::size_t kMostRaces = 10;
constexpr std::size_t kMostEntrants = event_field::kEntrySlots;
// Upper bound on the opponents of a race that gives no count of its own; a shorter lineup lowers
// it further.
constexpr std::size_t kDrawnOpponents = 5;
constexpr std::uint8_t kDirtCourseFlag = 9;
// The start type that find_examples takes as rolling. Zero counts as neither rolling nor standing.
constexpr std::uint8_t kRollingStart = 3;

/// Byte blocks of an event record that the builder copies from disc events with the setting.
namespace block {
// These offsets count from the start of the event record, as those of event_field do, because both
// are handed to the same RecordEdit.
constexpr std::size_t kLicence = 411;
constexpr std::size_t kSkill = 412;
constexpr std::size_t kSkillSize = 24;
constexpr std::size_t kCatchUp = 439;
constexpr std::size_t kCatchUpSize = 6;
// This block has a size but no offset here: it begins at event_field::kWear.
constexpr std::size_t kWearSize = 7;
constexpr std::size_t kDirt = 466;
constexpr std::size_t kBonus = 482;
constexpr std::size_t kClass = 500;
constexpr std::size_t kAspiration = 501;
constexpr std::size_t kDrivetrain = 502;
}  // namespace block

// Has to hold before a record is indexed directly, as find_examples and choose_template do; only
// RecordEdit checks lengths itself.
bool is_full_record(const Event& event) {
    return event.record.size() >= event_field::kSize;
}

// Rounds to the nearest hundred and stores the count of hundreds: 12,345 gives 123 and 12,350
// gives 124. Sums above 6,553,500 stay at 65535 instead of wrapping in the 16-bit field.
std::uint16_t prize_hundreds(std::int64_t money) {
    return static_cast<std::uint16_t>(std::min<std::int64_t>((money + 50) / 100, 65535));
}

// With the series "s", a tune named "Big Turbo-2" gets the label "s_big_turbo_2".
std::string variant_label(const std::string& series, std::string_view name) {
    std::string label = series + "_";
    for (const char c : to_lower(name)) {
        label.push_back(is_alnum(c) ? c : '_');
    }
    return label;
}

/// Writes that are made only where the record is long enough.
class RecordEdit {
public:
    // Keeps a reference, so the bytes must outlive the edit, and edits must be finished before the
    // record is moved into the database.
    explicit RecordEdit(Bytes& bytes) : bytes_(bytes) {}

    // The identity type stops T from being deduced from the value, so the caller has to name the
    // stored width, as in put<std::uint8_t>. A plain int argument could otherwise write four bytes
    // over neighbouring fields.
    template <typename T>
    void put(std::size_t offset, std::type_identity_t<T> value) {
        if (offset + sizeof(T) <= bytes_.size()) {
            store_le<T>(bytes_, offset, value);
        }
    }

    // Source and target share one offset, since both are records of the same layout. If either is
    // too short nothing is copied, so a block is never half replaced.
    void copy(ByteSpan from, std::size_t offset, std::size_t size) {
        if (offset + size <= bytes_.size() && offset + size <= from.size()) {
            std::copy_n(from.begin() + offset, size, bytes_.begin() + offset);
        }
    }

    void zero(std::size_t offset, std::size_t size) {
        if (offset + size <= bytes_.size()) {
            std::fill_n(bytes_.begin() + offset, size, 0);
        }
    }

private:
    Bytes& bytes_;
};

/// The disc events whose settings a race copies where it asks for one the template lacks.
struct Examples {
    // These point into the database's event list and hold only until it is rebuilt, so they are
    // looked up after the tunes are decoded. Null means that no event fitted.
    const Event* standing = nullptr;
    const Event* rolling = nullptr;
    const Event* wear_on = nullptr;
    const Event* wear_off = nullptr;
};

// Keeps the first match for each setting in list order, so the same database gives the same
// examples each time.
Examples find_examples(const CarDatabase& db) {
    Examples found;
    const Event* any_wear = nullptr;
    for (const Event& event : db.events) {
        // The length test stands before the direct reads of the record below.
        const bool eligible = (event.label.starts_with('G') || event.label.starts_with('E')) &&
                              is_full_record(event) &&
                              (event.race_mode == kSingleRace || event.race_mode == kEndurance);
        if (!eligible) {
            continue;
        }
        const std::uint8_t start = event.record[event_field::kStartType];
        const std::uint8_t run_up = event.record[event_field::kRunUpSpeed];
        const std::uint8_t wear = event.record[event_field::kWear];
        const bool grand = event.label.starts_with('G');
        // Standing examples come only from labels starting with G, while a rolling one may come
        // from either group.
        if (!found.standing && grand && start != 0 && start != kRollingStart) {
            found.standing = &event;
        }
        // A rolling start with a run-up speed other than zero is passed over as an example.
        if (!found.rolling && start == kRollingStart && run_up == 0) {
            found.rolling = &event;
        }
        if (!found.wear_on && event.label.starts_with('E') && wear != 0) {
            found.wear_on = &event;
        }
        if (!any_wear && wear != 0) {
            any_wear = &event;
        }
        if (!found.wear_off && grand && wear == 0) {
            found.wear_off = &event;
        }
    }
    // An event labelled with E is preferred for wear; the first eligible event with wear stands in
    // when there is none. The example without wear has no such substitute, because copy_wear can
    // write a zero instead.
    if (!found.wear_on) {
        found.wear_on = any_wear;
    }
    return found;
}

/// Builds one mod event in a database, step by step.
class EventBuilder {
public:
    // Good for one build: the definition is held by reference, and build() moves the finished
    // event out.
    EventBuilder(CarDatabase& db, const ModEventDef& def) : db_(db), def_(def) {}

    // Returns the reason for refusing the event, or nothing on success.
    std::optional<std::string> build() {
        if (def_.races.empty()) {
            return "no races";
        }
        if (def_.races.size() > kMostRaces) {
            return "more than 10 races";
        }
        template_ = choose_template();
        if (!template_) {
            return "this disc has no VI Vedu race to build it on";
        }
        // Copies only the definition's part into the event. From here event_ holds the lists that
        // get renamed and filtered, while def_ stays as written and supplies the plain settings.
        static_cast<ModEventDef&>(event_) = def_;
        // Needed before the tunes are built, because their labels begin with it.
        event_.series = mod_event_series(def_.mod, def_.id);
        // Decoding for the tuned cars rebuilds the event list that the template lies in.
        const std::string template_label = template_->label;
        build_tunes();
        template_ = db_.event(template_label);
        // Must follow build_tunes: only then do entries that named a tune carry a variant label
        // the database can find. Run earlier, it would drop every tuned opponent.
        keep_known_cars();
        if (std::optional<std::string> fault = check_races()) {
            return fault;
        }
        if (std::optional<std::string> fault = build_regulation()) {
            return fault;
        }
        // Taken after the last decode in this build, so that the pointers match the current event
        // list.
        examples_ = find_examples(db_);
        if (def_.championship) {
            // The championship takes number 500, just below its races: "s_0500" is followed by
            // "s_0501", "s_0502" and so on.
            event_.championship_id = event_.series + "_0500";
            db_.names.add(event_.championship_id);
        }
        for (std::size_t race = 0; race < event_.races.size(); ++race) {
            build_race(race);
        }
        // Logged before the move below, which leaves event_ without its contents.
        log_message(LogLevel::info, "Mod event '%s' (%s): %zu race(s)%s, built on %s",
                    event_.title.c_str(), event_.series.c_str(), event_.races.size(),
                    def_.championship ? " as a championship" : "", template_->label.c_str());
        db_.add_mod_event(std::move(event_));
        return std::nullopt;
    }

private:
    const char* id() const { return def_.id.c_str(); }

    bool usable_template(const Event* event) const {
        return event && is_full_record(*event) && event->race_mode == kSingleRace;
    }

    // The base named by the definition wins if it is a full single race, whatever its label or car
    // count. Otherwise the search takes the first G event with the wanted ending, or failing that
    // the first usable G event. A base that does not qualify is passed over without a message.
    const Event* choose_template() const {
        if (!def_.base.empty() && usable_template(db_.event(def_.base))) {
            return db_.event(def_.base);
        }
        const char* wanted_end = def_.championship ? "_0501" : "_0001";
        const Event* first = nullptr;
        for (const Event& event : db_.events) {
            // The stored car count is one more than the number of opponents, so a value of 1 or
            // less means a race with nobody to race against. The record length is tested before
            // that byte is read.
            if (!event.label.starts_with('G') || !usable_template(&event) ||
                event.record[event_field::kCars] <= 1) {
                continue;
            }
            if (event.label.ends_with(wanted_end)) {
                return &event;
            }
            first = first ? first : &event;
        }
        return first;
    }

    // Stores one variant per tune and then points the lineups at it. A tune whose car is absent
    // gets no variant, so entries naming it keep their "tune:" text and are dropped later by
    // keep_known.
    void build_tunes() {
        std::map<std::string, std::string> variants;
        for (const ModEventTune& tune : def_.tunes) {
            if (!db_.car(tune.car)) {
                log_message(LogLevel::warning, "Mod event %s: tune %s: no car '%s' here, left out",
                            id(), tune.name.c_str(), tune.car.c_str());
                continue;
            }
            std::vector<std::string> missing;
            const std::optional<PartIds> parts = mod_event_tune_parts(db_, tune, &missing);
            for (const std::string& part : missing) {
                log_message(LogLevel::warning,
                            "Mod event %s: tune %s: no part '%s' for %s, left out", id(),
                            tune.name.c_str(), part.c_str(), tune.car.c_str());
            }
            const std::string label = variant_label(event_.series, tune.name);
            db_.names.add(label);
            // The part list can be dereferenced here because mod_event_tune_parts returns nothing
            // only for an absent car, which was ruled out above. Missing parts merely leave the
            // stock ones fitted.
            db_.put_record(TableId::car_variant,
                           sim::exact::variant_record(db_, label, tune.car, *parts));
            // Lineups refer to a tune by this prefixed key, so "tune:fast" cannot be confused with
            // the label of a car.
            variants["tune:" + tune.name] = label;
        }
        rename_tunes(event_.opponents, variants);
        for (ModEventRace& race : event_.races) {
            rename_tunes(race.opponents, variants);
        }
        // One decode serves all the tunes. It makes the new variants findable, and it is skipped
        // when none was stored.
        if (!variants.empty()) {
            db_.decode();
        }
    }

    static void rename_tunes(std::vector<ModEventCar>& lineup,
                             const std::map<std::string, std::string>& variants) {
        for (ModEventCar& entry : lineup) {
            if (const auto found = variants.find(entry.car); found != variants.end()) {
                entry.car = found->second;
            }
        }
    }

    // Filters the shared field, each race's own lineup and the prize cars. An emptied lineup is
    // not refused here; check_races decides that afterwards.
    void keep_known_cars() {
        keep_known(event_.opponents, "field");
        for (std::size_t race = 0; race < event_.races.size(); ++race) {
            keep_known(event_.races[race].opponents, "race " + std::to_string(race + 1));
        }
        std::vector<ModEventPrize> prizes;
        for (const ModEventPrize& prize : event_.prize_cars) {
            if (db_.car(prize.car)) {
                prizes.push_back(prize);
            } else {
                log_message(LogLevel::warning, "Mod event %s: no prize car '%s' here, left out",
                            id(), prize.car.c_str());
            }
        }
        // Runs after the unknown cars are gone, so the prize kept is the first one the database
        // has. A lone race or a championship keeps its whole list.
        if (!def_.championship && event_.races.size() > 1 && prizes.size() > 1) {
            log_message(LogLevel::warning,
                        "Mod event %s: single races of more than one race give one prize car, the "
                        "first",
                        id());
            prizes.resize(1);
        }
        event_.prize_cars = std::move(prizes);
    }

    // Accepts cars and variants, in their written order. The cut to the number of entry slots
    // comes after the filtering, so an unknown car does not use up a place.
    void keep_known(std::vector<ModEventCar>& lineup, const std::string& where) {
        std::vector<ModEventCar> known;
        for (const ModEventCar& entry : lineup) {
            if (db_.car(entry.car) || db_.variant(entry.car)) {
                known.push_back(entry);
            } else {
                log_message(LogLevel::warning, "Mod event %s: %s: no car '%s' here, left out", id(),
                            where.c_str(), entry.car.c_str());
            }
        }
        if (known.size() > kMostEntrants) {
            known.resize(kMostEntrants);
        }
        lineup = std::move(known);
    }

    // A championship races the same field throughout, so lineups of its single races are ignored.
    // Elsewhere a race whose own lineup is empty, or was emptied by keep_known, falls back to the
    // event's field.
    const std::vector<ModEventCar>& lineup_of(const ModEventRace& race) const {
        if (def_.championship || race.opponents.empty()) {
            return event_.opponents;
        }
        return race.opponents;
    }

    // Null when no course has that label. check_races refuses such an event, which is why
    // build_race can dereference the result.
    const Course* course_of(const ModEventRace& race) const {
        const auto found = std::ranges::find(db_.courses, race.course, &Course::label);
        return found == db_.courses.end() ? nullptr : &*found;
    }

    std::optional<std::string> check_races() const {
        for (std::size_t race = 0; race < event_.races.size(); ++race) {
            const std::string number = "race " + std::to_string(race + 1);
            if (!course_of(event_.races[race])) {
                return number + ": no course '" + event_.races[race].course + "' on this disc";
            }
            if (lineup_of(event_.races[race]).empty()) {
                return number + ": no opponents";
            }
        }
        return std::nullopt;
    }

    // An empty allowed list means no regulation at all. A list of which no car is known refuses
    // the event, since going on would open the race to every car.
    std::optional<std::string> build_regulation() {
        if (event_.allowed.empty()) {
            return std::nullopt;
        }
        std::vector<std::string> allowed;
        for (const std::string& car : event_.allowed) {
            if (db_.car(car)) {
                allowed.push_back(car);
            }
        }
        if (allowed.empty()) {
            return "none of its allowed cars is on this disc";
        }
        const std::vector<ByteSpan>& regulations = db_.table(TableId::regulation).records;
        if (regulations.empty()) {
            return "this disc has no regulations to build one on";
        }
        // Takes its size from the first regulation but none of its contents, so slots beyond the
        // allowed cars stay zero.
        Bytes record(regulations.front().size(), 0);
        // The first 8 bytes hold the record's own id and each car takes 8 more: a record of 264
        // bytes has room for (264 - 8) / 8 = 32 cars.
        const std::size_t room = record.size() >= 8 ? (record.size() - 8) / 8 : 0;
        if (allowed.size() > room) {
            log_message(LogLevel::warning, "Mod event %s: %zu allowed cars, only the first %zu fit",
                        id(), allowed.size(), room);
            allowed.resize(room);
        }
        // Set only once the checks are passed; write_fields reads an empty name as no regulation.
        regulation_ = event_.series + "_reg";
        RecordEdit edit(record);
        edit.put<std::uint64_t>(0, db_.names.add(regulation_));
        for (std::size_t car = 0; car < allowed.size(); ++car) {
            edit.put<std::uint64_t>(regulation_field::kCars + 8 * car, db_.names.add(allowed[car]));
        }
        db_.put_record(TableId::regulation, std::move(record));
        // The event keeps the same filtered and shortened list that the record holds.
        event_.allowed = std::move(allowed);
        return std::nullopt;
    }

    // Stores one race under its number: the first is "_0001" in an event of single races and
    // "_0501" in a championship, the endings choose_template looks for.
    void build_race(std::size_t index) {
        const ModEventRace& race = event_.races[index];
        const std::size_t number = index + 1;
        const std::string race_id =
            event_.series + strprintf("_%04zu", def_.championship ? number + 500 : number);
        const bool dirt = course_of(race)->surface == course_field::kDirtCategory;
        // Each race starts from a fresh copy of the template, so nothing set for one race carries
        // over to the next. Bytes not written below keep the template's values.
        Bytes record = to_bytes(template_->record);
        RecordEdit edit(record);
        write_fields(edit, race, race_id, dirt);
        // Skill covers bytes 412 to 435 and catch-up 439 to 444, so copying one leaves the other
        // alone.
        copy_skill(edit, race, dirt);
        copy_start(edit, race, number);
        copy_wear(edit, race);
        copy_catch_up(edit, race, number, dirt);
        db_.names.add(race_id);
        db_.put_record(TableId::event, std::move(record));
        event_.race_ids.push_back(race_id);
    }

    void write_fields(RecordEdit& edit, const ModEventRace& race, const std::string& race_id,
                      bool dirt) const {
        using namespace event_field;
        const std::vector<ModEventCar>& lineup = lineup_of(race);
        edit.put<std::uint64_t>(0, db::id_hash(race_id));
        edit.put<std::uint64_t>(kCourse, db::id_hash(race.course));
        // Writes every slot, not just the listed ones; otherwise opponents of the template would
        // remain behind a shorter lineup.
        for (std::size_t slot = 0; slot < kEntrySlots; ++slot) {
            const bool listed = slot < lineup.size();
            edit.put<std::uint64_t>(kEntries + 8 * slot,
                                    listed ? db::id_hash(lineup[slot].car) : kNoneId);
            edit.put<std::uint32_t>(kEntryColors + 4 * slot,
                                    listed ? lineup[slot].paint : kDrawnPaint);
        }
        edit.put<std::uint64_t>(kRegulation,
                                regulation_.empty() ? kNoneId : db::id_hash(regulation_));
        // Numbers outside a field's range move to its nearest end, here and below, so 0 laps
        // become 1 and 120 become 99.
        edit.put<std::uint8_t>(kLaps, static_cast<std::uint8_t>(std::clamp(race.laps, 1, 99)));
        edit.put<std::uint8_t>(block::kLicence,
                               static_cast<std::uint8_t>(std::clamp(def_.license, 0, 6)));
        // The count stored is one more than the opponents. With 8 listed and no count given,
        // min(8, 5) = 5 opponents store 6; a count of 40 is held to 31 and stores 32.
        const std::size_t opponents = race.cars >= 1 ? static_cast<std::size_t>(race.cars)
                                                     : std::min(lineup.size(), kDrawnOpponents);
        edit.put<std::uint8_t>(
            kCars, static_cast<std::uint8_t>(std::clamp<std::size_t>(opponents, 1, 31) + 1));
        edit.put<std::uint8_t>(block::kDirt, dirt ? kDirtCourseFlag : 0);
        for (std::size_t place = 0; place < kPrizeCount; ++place) {
            edit.put<std::uint16_t>(kPrizes + 2 * place, prize_hundreds(def_.prizes[place]));
        }
        // Written for single races too, as zero, so that a bonus in the template does not survive.
        edit.put<std::uint16_t>(block::kBonus, def_.championship ? prize_hundreds(def_.bonus) : 0);
        // Clears both bytes of the template's time limit.
        edit.put<std::uint8_t>(kTimeLimit, 0);
        edit.put<std::uint8_t>(kTimeLimit + 1, 0);
        edit.put<std::uint8_t>(block::kClass,
                               static_cast<std::uint8_t>(std::clamp(def_.cars, 0, 3)));
        edit.put<std::uint8_t>(block::kAspiration,
                               static_cast<std::uint8_t>(std::clamp(def_.aspiration, 0, 2)));
        edit.put<std::uint8_t>(block::kDrivetrain,
                               static_cast<std::uint8_t>(std::clamp(def_.drivetrain, 0, 5)));
    }

    // Null when there is no such event or its record is short, so callers can copy blocks from the
    // result without further checks.
    const Event* arcade_event(int skill, bool dirt) const {
        const Event* event = db_.event(mod_event_skill_event(db_, skill, dirt));
        return event && is_full_record(*event) ? event : nullptr;
    }

    // A negative skill keeps the template's block, and so does a level for which no arcade event
    // is found.
    void copy_skill(RecordEdit& edit, const ModEventRace& race, bool dirt) const {
        if (race.skill < 0) {
            return;
        }
        if (const Event* source = arcade_event(race.skill, dirt)) {
            edit.copy(source->record, block::kSkill, block::kSkillSize);
        }
    }

    // Negative keeps the template's start, 1 asks for a rolling one and other values for a
    // standing one. Without an example the template's start stays and a warning is logged.
    void copy_start(RecordEdit& edit, const ModEventRace& race, std::size_t number) const {
        if (race.start < 0) {
            return;
        }
        const Event* example = race.start == 1 ? examples_.rolling : examples_.standing;
        if (!example) {
            log_message(LogLevel::warning,
                        "Mod event %s: race %zu: this disc has no %s start to copy", id(), number,
                        race.start == 1 ? "rolling" : "standing");
            return;
        }
        edit.copy(example->record, event_field::kRunUpSpeed, 1);
        edit.copy(example->record, event_field::kCountdown, 2);
    }

    // Wear cannot be switched on without an example, so the template's setting then stays.
    // Switching it off can fall back to clearing the first byte. Values other than 0 and 1 change
    // nothing.
    void copy_wear(RecordEdit& edit, const ModEventRace& race) const {
        if (race.tire_wear == 1 && examples_.wear_on) {
            edit.copy(examples_.wear_on->record, event_field::kWear, block::kWearSize);
        } else if (race.tire_wear == 0 && examples_.wear_off) {
            edit.copy(examples_.wear_off->record, event_field::kWear, block::kWearSize);
        } else if (race.tire_wear == 0) {
            edit.put<std::uint8_t>(event_field::kWear, 0);
        }
    }

    // 0 clears the block, 1 copies it from the arcade event of skill level 1 on the same kind of
    // surface, and other values keep the template's.
    void copy_catch_up(RecordEdit& edit, const ModEventRace& race, std::size_t number,
                       bool dirt) const {
        if (race.catch_up == 0) {
            edit.zero(block::kCatchUp, block::kCatchUpSize);
        } else if (race.catch_up == 1) {
            if (const Event* normal = arcade_event(1, dirt)) {
                edit.copy(normal->record, block::kCatchUp, block::kCatchUpSize);
            } else {
                log_message(LogLevel::warning,
                            "Mod event %s: race %zu: this disc has no arcade Normal race to copy "
                            "its catch-up from",
                            id(), number);
            }
        }
    }

    CarDatabase& db_;
    const ModEventDef& def_;
    // Points into the database's event list, so it must be looked up again after a decode.
    const Event* template_ = nullptr;
    ModEvent event_;
    std::string regulation_;
    Examples examples_;
};

}  // namespace

// The error text is written only on failure, and only if the caller passed a place for it.
bool add_mod_event(CarDatabase& database, const ModEventDef& def, std::string* error) {
    const std::optional<std::string> fault = EventBuilder(database, def).build();
    if (fault && error) {
        *error = *fault;
    }
    return !fault;
}

}  // namespace trov::data
