/*
 * Decides whether a garage car may enter a career event, and picks the cars and paints it races
 * against. `event_rules` decodes the event's fixed-layout record into `EventRules`; `check_entry`
 * tests a car against those rules, and `can_enter` reduces the findings for the current ride to
 * one verdict. `pick_opponents` takes the field size from the same rules, and `pool_paints` finds
 * paints again for opponents already chosen. The game state is only read, and `EventEntry`
 * supplies it and the data to the free functions.
 */
#include "game/career/events/career_entry.h"

#include <algorithm>
#include <array>

#include "data/database/mod_event_race.h"
#include "game/career/cars/dealer.h"
#include "game/career/events/career_race.h"
#include "game/options/career_options.h"
#include "game/shop/goods.h"
#include "sim/event/opponent_pool.h"

namespace trov::game {
namespace {

using data::TableId;

// `event_rules` refuses any record shorter than this, which keeps its fixed offsets, the highest
// being 502, inside the record.
constexpr std::size_t kEventRecord = 504;
constexpr std::size_t kStockMarkAt = 16;
constexpr std::size_t kDriveTypeAt = 20;
constexpr std::size_t kMedalTimesAt = 452;
constexpr std::size_t kPrizesAt = 468;
constexpr std::size_t kChampionBonusAt = 482;
constexpr std::uint8_t kDirtSurface = 9;
constexpr std::int32_t kLicenses = 6;
constexpr std::int32_t kMostOpponents = 31;
constexpr std::size_t kFrontTireSlot = 22;
constexpr std::size_t kRearTireSlot = 23;
constexpr std::size_t kWheelSlot = 26;
/// The drive types that the events' drivetrain rules 1..5 ask for (FF, FR, 4WD, MR, RR).
constexpr std::array<int, 5> kRuleDrives = {1, 0, 2, 3, 4};
/// The tables whose fitted part marks a car as tuned, in the order they are looked at.
constexpr std::array<TableId, 19> kTunedTables = {
    TableId::brake,          TableId::brake_controller, TableId::drivetrain,
    TableId::gear,           TableId::suspension,       TableId::lsd,
    TableId::lightweight,    TableId::racing_modify,    TableId::port_polish,
    TableId::engine_balance, TableId::displacement,     TableId::computer,
    TableId::na_tune,        TableId::turbine_kit,      TableId::flywheel,
    TableId::clutch,         TableId::muffler,          TableId::ascc,
    TableId::tcsc,
};

std::uint32_t medal_ms(const data::RawRecord& record, std::size_t at) {
    // One byte of minutes, one of seconds, then a 16-bit count of milliseconds: 1, 23 and 456 give
    // 60000 + 23000 + 456 = 83456.
    return record.u8(at) * 60000u + record.u8(at + 1) * 1000u + record.u16(at + 2);
}

/// A part above the normal level: the level of a part record sits at byte 16. (Byte 8 starts
/// the id of the car the part is made for, which is never 0.)
bool above_stock(const data::CarDatabase& database, TableId table, std::uint64_t id) {
    // Id 0 is not looked up. It counts as not above the normal level, as does a part with no
    // record or one too short to hold the level byte.
    const ByteSpan* record = id != 0 ? database.record(table, id) : nullptr;
    return record && record->size() > kStockMarkAt && (*record)[kStockMarkAt] != 0;
}

/// A race or rally car: any category but 0, which holds the rest.
bool is_race_car(const ZvData& data, const std::string& code) {
    return car_category(data, code) != 0;
}

// `license` counts from 1 here: 0 or less asks for nothing, and a number above 6 can't be met.
bool licence_missing(const GameState& state, std::int32_t license) {
    if (license <= 0) {
        return false;
    }
    if (license > kLicenses) {
        return true;
    }
    // Eight consecutive entries belong to a licence, so licence 3 covers 16 to 23. A single entry
    // whose medal is -1 makes the whole licence missing.
    const std::size_t first = static_cast<std::size_t>(license - 1) * 8;
    for (std::size_t t = 0; t < 8; ++t) {
        if (state.licenses[first + t].medal == -1) {
            return true;
        }
    }
    return false;
}

bool drivetrain_breaks(const ZvData& data, const EventRules& rules, const GarageCar& car) {
    if (rules.drivetrain_rule < 1) {
        return false;
    }
    // A rule above 5 has no entry in `kRuleDrives`, so it bars every car rather than reading past
    // the table.
    if (rules.drivetrain_rule > 5) {
        return true;
    }
    const std::optional<int> drive = drive_type(data, car.parts);
    // Rule 2 reads entry 1, which is drive type 0. A car whose drive type can't be read breaks any
    // rule from 1 to 5.
    return !drive || *drive != kRuleDrives[static_cast<std::size_t>(rules.drivetrain_rule - 1)];
}

bool car_list_breaks(const ZvData& data, const EventRules& rules, const GarageCar& car) {
    if (rules.car_list.empty()) {
        return false;
    }
    // The scan runs to the end on purpose of the result: when two regulations share a label, the
    // later one counts. A label that matches none bars every car.
    const data::Regulation* last = nullptr;
    for (const data::Regulation& regulation : data.regulations) {
        if (regulation.label == rules.car_list) {
            last = &regulation;
        }
    }
    return !last || std::ranges::find(last->cars, car.code) == last->cars.end();
}

bool aspiration_breaks(const ZvData& data, const EventRules& rules, const GarageCar& car) {
    if (rules.aspiration_rule < 1) {
        return false;
    }
    const bool turbo = turbocharged(data, car.parts);
    // Rule 1 refuses turbo cars; any higher value refuses cars without a turbo.
    return rules.aspiration_rule == 1 ? turbo : !turbo;
}

bool tuning_breaks(const ZvData& data, const EventRules& rules, const GarageCar& car) {
    const bool race_car = is_race_car(data, car.code);
    // Rule 1 admits only race cars, rule 2 only tuned builds, and rule 3 only cars that are
    // neither. Any other value admits all.
    switch (rules.tuning_rule) {
    case 1:
        return !race_car;
    case 2:
        return !tuned_build(data, car.code, car.parts).first;
    case 3:
        return race_car || tuned_build(data, car.code, car.parts).first;
    default:
        return false;
    }
}

std::int32_t expert_opponents(const GameState& state) {
    // Gives 0 outside expert mode, whatever count the state holds; inside it the stored count is
    // held to 0..31.
    return expert_mode() ? std::clamp(state.expert.opponents, 0, kMostOpponents) : 0;
}

/// A mod event's race may line its opponents up as its lineup lists them.
bool listed_grid(const data::CarDatabase& database, const std::string& code) {
    const data::ModEventRace* race = data::mod_event_race(database, code);
    return race && race->grid == data::kListedGrid;
}

}  // namespace

std::optional<EventRules> event_rules(const ZvData& data, const std::string& code) {
    const data::Event* event = data.event(code);
    if (!event || event->record.size() < kEventRecord) {
        return std::nullopt;
    }
    const data::RawRecord record(event->record);
    // Prizes are stored in hundreds, before the money scale: a stored 50 becomes 5000 at a scale
    // of 1.
    const std::uint32_t scale = static_cast<std::uint32_t>(data.money_scale) * 100;
    EventRules rules;
    rules.code = code;
    rules.course = event->course;
    rules.license = record.u8(411);
    rules.cars = record.u8(data::event_field::kCars);
    rules.laps = record.u8(data::event_field::kLaps);
    for (std::size_t place = 0; place < rules.prize_money.size(); ++place) {
        rules.prize_money[place] = record.u16(kPrizesAt + 2 * place) * scale;
    }
    rules.champion_bonus = record.u16(kChampionBonusAt) * scale;
    rules.byte485 = record.u8(485);
    rules.tuning_rule = record.u8(500);
    rules.aspiration_rule = record.u8(501);
    rules.drivetrain_rule = record.u8(502);
    rules.dirt = record.u8(466) == kDirtSurface;
    rules.grade = record.u8(467);
    // "-" stands for no car list. It becomes the empty string that `car_list_breaks` takes as open
    // to every car.
    rules.car_list = event->regulation == "-" ? std::string() : event->regulation;
    rules.gold_ms = medal_ms(record, kMedalTimesAt);
    rules.silver_ms = medal_ms(record, kMedalTimesAt + 4);
    rules.bronze_ms = medal_ms(record, kMedalTimesAt + 8);
    rules.byte410 = record.u8(data::event_field::kLicenceKind);
    rules.pool = race::event_pool(data, *event);
    return rules;
}

// Every rule is tested even after one has failed, so the result can name several breaches at once.
// An event without readable rules gives a default `EntryCheck`.
EntryCheck check_entry(const ZvData& data, const GameState& state, const std::string& code,
                       const GarageCar& car) {
    const std::optional<EventRules> rules = event_rules(data, code);
    if (!rules) {
        return {};
    }
    EntryCheck check;
    // Looks at the goods the car owns, not at the tyres fitted now, and the front tyres' bit alone
    // decides.
    check.dirt_tires = rules->dirt && !car.owned.test(kDirtFrontTires);
    check.license = licence_missing(state, rules->license);
    check.drivetrain = drivetrain_breaks(data, *rules, car);
    check.car_list = car_list_breaks(data, *rules, car);
    check.aspiration = aspiration_breaks(data, *rules, car);
    check.tuning = tuning_breaks(data, *rules, car);
    return check;
}

Check can_enter(const ZvData& data, const GameState& state, const std::string& code) {
    // Guards the garage index below; `ride` may be negative or past the end when no car is chosen.
    if (state.ride < 0 || static_cast<std::size_t>(state.ride) >= state.garage.size()) {
        return Check::no_ride_car;
    }
    const EntryCheck check =
        check_entry(data, state, code, state.garage[static_cast<std::size_t>(state.ride)]);
    if (check.dirt_tires || check.license || check.drivetrain || check.car_list ||
        check.aspiration) {
        // A missing licence outranks the other breaches: a car that fails on both licence and
        // drivetrain reports `license_violation`.
        return check.license ? Check::license_violation : Check::regulation_violation;
    }
    return check.tuning ? Check::regulation_violation : Check::ok;
}

bool series_unlocked(const ZvData& data, const GameState& state, const std::string& series) {
    const auto found = data.result_values.find(series);
    // A series that isn't listed counts as 0 and is open. Value 1 needs all eight tests of licence
    // 5, and a value of 2 or more stays locked.
    const std::int32_t value = found != data.result_values.end() ? found->second : 0;
    const bool licence_s = !licence_missing(state, 5);
    return value <= (licence_s ? 1 : 0);
}

// Returns whether the build is tuned and the table at which that was settled. The table is filled
// in for untuned builds too, so read the first value before the second. An unknown car counts as
// tuned, with -1 for the table.
std::pair<bool, int> tuned_build(const data::CarDatabase& database, const std::string& code,
                                 const data::PartIds& parts) {
    const data::Car* car = database.car(code);
    if (!car) {
        return {true, -1};
    }
    // Any part that differs from the factory one settles it, whatever its level. Tyres, slots 22
    // and 23, are passed over and the loop stops short of wheel slot 26, so changing those does
    // not make a car tuned here.
    for (std::size_t slot = 0; slot < kWheelSlot; ++slot) {
        if (slot != kFrontTireSlot && slot != kRearTireSlot && parts[slot] != car->parts[slot]) {
            return {true, static_cast<int>(data::kCarPartTables[slot])};
        }
    }
    // Matching the factory parts isn't enough: a car can be built with parts above the normal
    // level, and those count as well.
    for (const TableId table : kTunedTables) {
        if (above_stock(database, table, data::part_id(parts, table))) {
            return {true, static_cast<int>(table)};
        }
    }
    const std::uint8_t drive =
        database.raw(TableId::drivetrain, data::part_id(parts, TableId::drivetrain))
            .u8(kDriveTypeAt);
    // The propeller shaft counts only when the drive type is none of FF (1), MR (3) and RR (4),
    // which leaves FR (0) and 4WD (2) among the known types.
    if (drive != 4 && drive != 1 && drive != 3 &&
        above_stock(database, TableId::propeller_shaft,
                    data::part_id(parts, TableId::propeller_shaft))) {
        return {true, static_cast<int>(TableId::propeller_shaft)};
    }
    // The intercooler matters only on a turbo car, so a car without one is untuned once it gets
    // this far.
    if (!turbocharged(database, parts)) {
        return {false, static_cast<int>(TableId::turbine_kit)};
    }
    const bool intercooler =
        above_stock(database, TableId::intercooler, data::part_id(parts, TableId::intercooler));
    return {intercooler, static_cast<int>(TableId::intercooler)};
}

std::vector<std::string> pick_opponents(const ZvData& data, const GameState& state,
                                        const std::string& code, std::string_view mode,
                                        GameRandom& random, std::vector<int>* paints) {
    if (paints) {
        // Cleared before the early return, so an unknown event can't leave the caller with paints
        // from an earlier call.
        paints->clear();
    }
    const std::optional<EventRules> rules = event_rules(data, code);
    const data::Event* event = data.event(code);
    if (!rules || !event) {
        return {};
    }
    // The event's car count includes the player: 6 cars leave 5 opponents, and 0 or 1 leaves none.
    const std::int32_t base = rules->cars < 2 ? 0 : rules->cars - 1;
    const std::int32_t count = career_opponents(base, mode, code, expert_opponents(state));
    std::vector<std::uint32_t> colours;
    // A listed grid does not use `random`; only a drawn one is handed the generator.
    std::vector<std::string> opponents =
        listed_grid(data, code) ? race::listed_opponents(data, *event, count, &colours)
                                : race::draw_opponents(data, *event, count, random, &colours);
    if (paints) {
        bool any = false;
        for (std::size_t i = 0; i < opponents.size(); ++i) {
            // Colours may run out before the opponents do; the rest get -1, which `pool_paint`
            // passes through as no paint.
            const std::int32_t colour =
                i < colours.size() ? static_cast<std::int32_t>(colours[i]) : -1;
            const int paint = pool_paint(data, opponents[i], colour);
            any = any || paint >= 0;
            paints->push_back(paint);
        }
        // Paints are either empty, when no opponent has one, or exactly as long as the opponents,
        // with -1 for those without. A result of {-1, 2} is kept whole so that positions still
        // match.
        if (!any) {
            paints->clear();
        }
    }
    return opponents;
}

// Turns a colour id into its position in the car's own colour list, the first match winning. The
// result is -1 when no colour was asked for or the car does not have it.
int pool_paint(const ZvData& data, const std::string& label, std::int32_t color) {
    if (color == -1) {
        return -1;
    }
    const data::CarVariant* variant = data.variant(label);
    // Colours are looked up by car code, so a variant's label is first traded for its car; a label
    // that names no variant is used as the code itself.
    const std::string car = variant ? variant->car : label;
    const int count = data.color_count(car);
    for (int i = 0; i < count; ++i) {
        if (data.color_id(car, i) == color) {
            return i;
        }
    }
    return -1;
}

std::vector<int> pool_paints(const ZvData& data, const std::string& code,
                             const std::vector<std::string>& opponents) {
    const data::Event* event = data.event(code);
    if (!event) {
        return {};
    }
    const std::vector<std::string> pool = race::event_pool(data, *event);
    // Marks the pool slots already matched, so that repeated cars get separate colours. With a
    // pool of A, B, A, two opponents A take slots 0 and 2.
    std::vector<bool> taken(pool.size(), false);
    std::vector<int> paints;
    bool any = false;
    for (const std::string& opponent : opponents) {
        int slot = -1;
        for (std::size_t i = 0; i < pool.size() && slot < 0; ++i) {
            if (pool[i] == opponent && !taken[i]) {
                slot = static_cast<int>(i);
            }
        }
        if (slot < 0) {
            // Reached when no free slot matches. A car listed more often than the pool holds it
            // reuses its first slot, so a third A gets slot 0 again; a car outside the pool keeps
            // -1 and gets no paint.
            const auto first = std::ranges::find(pool, opponent);
            slot = first != pool.end() ? static_cast<int>(first - pool.begin()) : -1;
        } else {
            taken[static_cast<std::size_t>(slot)] = true;
        }
        const std::int32_t colour = slot >= 0 ? race::pool_color_id(*event, slot) : -1;
        const int paint = pool_paint(data, opponent, colour);
        any = any || paint >= 0;
        paints.push_back(paint);
    }
    // Follows the same convention as `pick_opponents`: an empty list when no opponent has a paint,
    // otherwise one entry for each.
    return any ? paints : std::vector<int>();
}

EventEntry::EventEntry(const std::shared_ptr<const ZvData>& data, const GameState& state)
    : data_(data), state_(state) {}

std::optional<EventRules> EventEntry::rules(const std::string& code) const {
    return event_rules(*data_, code);
}

EntryCheck EventEntry::check_entry(const std::string& code, const GarageCar& car) const {
    return game::check_entry(*data_, state_, code, car);
}

Check EventEntry::can_enter(const std::string& code) const {
    return game::can_enter(*data_, state_, code);
}

bool EventEntry::series_unlocked(const std::string& series) const {
    return game::series_unlocked(*data_, state_, series);
}

bool EventEntry::tuned(const GarageCar& car) const {
    // Drops the table that `tuned_build` reports and keeps the verdict, so an unknown car reads as
    // tuned.
    return tuned_build(*data_, car.code, car.parts).first;
}

std::vector<std::string> EventEntry::pick_opponents(const std::string& code, std::string_view mode,
                                                    GameRandom& random,
                                                    std::vector<int>* paints) const {
    return game::pick_opponents(*data_, state_, code, mode, random, paints);
}

int EventEntry::pool_paint(const std::string& label, std::int32_t color) const {
    return game::pool_paint(*data_, label, color);
}

std::vector<int> EventEntry::pool_paints(const std::string& code,
                                         const std::vector<std::string>& opponents) const {
    return game::pool_paints(*data_, code, opponents);
}

}  // namespace trov::game
