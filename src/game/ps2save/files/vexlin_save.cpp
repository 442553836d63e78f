/*
 * Converts a career between GameState and the GAMEDATA payload, and makes the thumbnail and title
 * that go with the save. The payload is a header, the car records, ten licence blocks, then
 * results, time trials, present flags and options, so everything after the cars moves with their
 * number. Import opens the payload, checks the car count and the size once, and then lets the
 * read_ functions index without checks of their own. Export builds the full car list first,
 * because its length sizes the zero-filled payload, and each write_ function then fills its own
 * block. The read_ and write_ functions come in pairs that must agree on offsets, on the values
 * that mean "none" and on the order of the lists they index.
 */
#include "game/ps2save/files/vexlin_save.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "core/bytes/format_error.h"
#include "core/maths/random.h"
#include "game/career/zv_mode.h"
#include "game/ps2save/console_options.h"
#include "game/ps2save/fields.h"
#include "game/ps2save/files/ps2_career_save.h"
#include "game/ps2save/garage_record.h"
#include "game/ps2save/payload.h"
#include "game/ps2save/ranking_block.h"
#include "game/vexlin/vexlin_cars.h"
#include "game/vexlin/vexlin_progress.h"
#include "game/vexlin/vexlin_release.h"

namespace trov::game {
namespace {

using namespace ps2save;

constexpr std::uint16_t kVersion = 100;
constexpr char kFileName[] = "GAMEDATA";
constexpr std::size_t kGarageAt = 304;
constexpr std::size_t kCarSize = kGarageRecordSize;
constexpr std::size_t kMostCars = 200;
constexpr std::size_t kLicences = 10;
constexpr std::size_t kLicenceSize = 340;
constexpr std::size_t kLicenceRows = 6;
// Signed 64-bit, because it is compared with slot numbers computed in that type.
constexpr std::int64_t kResults = 144;
constexpr std::size_t kResultSize = 20;
constexpr std::size_t kTimeTrials = 44;
constexpr std::size_t kRankingSize = 768;
constexpr std::size_t kPresentFlags = 74;
constexpr std::size_t kPrizeFlags = 70;
constexpr std::size_t kOptionsSize = 2184;
// Offsets of the blocks after the garage, from its end R.
constexpr std::size_t kResultsAt = 0;
// The blocks follow one another: 144 results of 20 bytes end at 2880, and 44 rankings of 768 bytes
// more end at 36672, where the flags start. The 74 flags end at 36746, and the options start at
// 36748.
constexpr std::size_t kTimeTrialsAt = 2880;
constexpr std::size_t kPresentsAt = 36672;
constexpr std::size_t kOptionsAt = 36748;
// Size of a payload without cars: 304 of header, 10 * 340 of licences, 36748 up to the options and
// 2184 of options make 42636. A change to any of those blocks has to be carried into this sum,
// since import checks sizes against it and export allocates by it.
constexpr std::size_t kFixedSize = 42636;
// In milliseconds; marks a row or field without a time. The readers stop at it, so it must never
// be stored as a real time.
constexpr std::uint32_t kNoTime = 359999999;
constexpr std::int32_t kMissingGear = -999;
// The section of the game configuration whose entries name the prizes; an entry's position there
// is its flag's position in the save.
constexpr std::uint32_t kPrizeSection = 15;
constexpr char kTimeAttack[] = "TIME_ATTACK";
constexpr char kPlainGcf[] = "gameconf/vexlin.gcf";
constexpr char kKoreanGcf[] = "gameconf/vexlin_kr.gcf";
constexpr char kEuropeanGcf[] = "gameconf/vexlin_eu.gcf";
constexpr char kTaiwaneseGcf[] = "gameconf/vexlin_tw.gcf";
// The order is part of the format: entry i is stored at flag 70 + i.
constexpr std::array<const char*, 4> kStatusFlags = {"MOVIE0", "MOVIE1", "PODRACE", "TRANSFER"};
// The present flags are the prizes' and then the status flags.
static_assert(kPrizeFlags + kStatusFlags.size() == kPresentFlags);
constexpr std::array<const char*, 5> kOpenCarClasses = {"CLASS_C", "CLASS_B", "CLASS_A", "CLASS_S",
                                                        "CLASS_DIRT"};

namespace header {
constexpr std::size_t kDay = 0, kRaces = 4, kWins = 12, kCredits = 16, kPrizeMoney = 24;
constexpr std::size_t kDistance = 32, kCars = 36, kMarkA = 40, kMarkB = 44, kCount = 48;
constexpr std::size_t kOne = 52, kPlayer = 112, kLanguage = 200, kRandom = 204;
constexpr std::size_t kNameSize = 16;
}  // namespace header

namespace licence_at {
// A block starts with the medal word, followed by arrays of six: names from 4, times from 100,
// stamps from 124 and codes from 148, ending at 148 + 6 * 32 = 340, which is kLicenceSize.
constexpr std::size_t kNames = 4, kTimes = 100, kStamps = 124, kCodes = 148;
constexpr std::size_t kNameSize = 16, kCodeSize = 32;
}  // namespace licence_at

/// Fixed values of a new options block of the releases that keep one configuration.
constexpr std::array<std::pair<std::size_t, std::uint32_t>, 35> kOptionDefaults = {{
    {60, 1},      {68, 1},      {92, 0},     {1992, 1},   {1996, 0},   {2000, 1024}, {2004, 512},
    {2008, 41},   {2012, 213},  {2016, 43},  {2020, 218}, {2024, 1},   {2028, 0},    {2032, 1024},
    {2036, 512},  {2040, 41},   {2044, 213}, {2048, 43},  {2052, 218}, {2056, 1},    {2060, 0},
    {2064, 1024}, {2068, 512},  {2072, 37},  {2076, 180}, {2080, 72},  {2084, 223},  {2088, 1},
    {2092, 0},    {2096, 1024}, {2100, 512}, {2104, 37},  {2108, 180}, {2112, 72},   {2116, 223},
}};
constexpr std::size_t kMusicSpeedAt = 276;
constexpr std::uint32_t kMusicSpeed = 0x3DCCCCCC;
constexpr double kSeedScale = 2147483520.0;

std::uint32_t u32(ByteSpan bytes, std::size_t at) {
    return read_u32(bytes, at);
}

/// A mode over the data that the caller keeps alive, for the rules that need one.
ZvMode mode_over(const ZvData& data) {
    // Built on an empty owner, the pointer refers to the data without owning it, so nothing is
    // deleted when the mode goes away. The mode must not outlive the data.
    return ZvMode(std::shared_ptr<const ZvData>(std::shared_ptr<const ZvData>(), &data));
}

// Where the results begin, past the header, the cars and the licence blocks as well; the offsets
// of the later blocks are added to this. Without cars it is 304 + 3400 = 3704, and each car moves
// it by one record.
std::size_t results_start(std::size_t cars) {
    return kGarageAt + kCarSize * cars + kLicences * kLicenceSize;
}

// The course codes in the order of the configuration; position t in the list is the number of the
// course's ranking block in the save. The list is empty when the configuration has no such group.
std::vector<std::string> time_attack(const ZvData& data) {
    std::vector<std::string> codes;
    if (const auto found = data.arcade_courses.find(kTimeAttack);
        found != data.arcade_courses.end()) {
        for (const ZvData::ArcadeCourse& course : found->second) {
            codes.push_back(course.code);
        }
    }
    return codes;
}

// Empty when the rules list fewer licences than the save has blocks; read_licences then stores no
// ranking for the block.
std::string licence_code(const ZvData& data, std::size_t j) {
    const std::vector<std::string>& codes = data.vexlin_rules.licenses;
    return j < codes.size() ? codes[j] : std::string();
}

// Null for a missing ranking and for an empty one, so callers test just once. The pointer leads
// into the state's own map and holds as long as that entry stays.
const std::vector<RankEntry>* ranking(const GameState& state, const std::string& key) {
    const auto found = state.rankings.find(key);
    return found != state.rankings.end() && !found->second.empty() ? &found->second : nullptr;
}

/// The record marks the ratios of gears the car does not have; those are no setting of its.
sim::CarSettings without_missing_gears(sim::CarSettings settings, const sim::CarSettings& stock) {
    for (std::size_t gear = 0; gear < settings.gear_ratio.size(); ++gear) {
        if (settings.gear_ratio[gear] == kMissingGear) {
            settings.gear_ratio[gear] = stock.gear_ratio[gear];
        }
    }
    return settings;
}

// Tells whether a car read from a save is still as vexlin_new_car makes it; read_cars leaves such
// cars out. The gears marked missing take the stock ratios before the comparison, otherwise a car
// with fewer gears than the array has places would count as changed.
bool same_as_stock(const GarageCar& car, const GarageCar& stock) {
    return car.color == stock.color && car.parts == stock.parts && car.owned == stock.owned &&
           car.ref_final == stock.ref_final && car.wheel == stock.wheel &&
           without_missing_gears(car.settings, stock.settings) == stock.settings &&
           car.condition == stock.condition;
}

// The plain configuration stores 0 whatever the language. The Korean one renumbers two languages,
// 8 to 7 and 10 to 8; other values are stored unchanged. Import does not read the word back.
std::uint32_t language_word(const ZvData& data) {
    if (data.gcf_path == kPlainGcf) {
        return 0;
    }
    const auto language = static_cast<std::uint32_t>(data.language);
    if (data.gcf_path == kKoreanGcf && (language == 8 || language == 10)) {
        return language == 8 ? 7 : 8;
    }
    return language;
}

// Export.

std::vector<GarageCar> export_cars(const GameState& state, const ZvMode& mode) {
    // The save holds the whole list of garage entries, while the state keeps just the cars that
    // differ from stock; the others are made anew here. The list's order matters, because
    // read_cars pairs record k with entry k.
    std::vector<GarageCar> cars;
    for (const std::string& entry : vexlin_garage_entries(mode)) {
        const auto own = std::ranges::find(state.garage, entry, &GarageCar::origin);
        if (own != state.garage.end()) {
            cars.push_back(*own);
        } else if (std::optional<GarageCar> stock = vexlin_new_car(mode, entry)) {
            cars.push_back(std::move(*stock));
        }
    }
    return cars;
}

void write_header(Bytes& payload, const GameState& state, const ZvData& data, std::size_t cars) {
    using namespace header;
    wr32(payload, kDay, state.day);
    wr32(payload, kRaces, state.races);
    wr32(payload, kWins, state.wins);
    wr64(payload, kCredits, static_cast<std::uint64_t>(state.credits));
    wr64(payload, kPrizeMoney, static_cast<std::uint64_t>(state.prize_money));
    // Stored at half its value and doubled again by read_header, so a distance of 1001 is stored
    // as 500 and comes back as 1000. The clamp comes before the cast because converting a double
    // outside the range of the integer type is undefined.
    wr32(payload, kDistance,
         static_cast<std::uint32_t>(std::clamp(state.distance * 0.5, 0.0, 4294967295.0)));
    wr32(payload, kCars, static_cast<std::uint32_t>(cars));
    // These two marks, like the count at kCars, the word at kOne and the language, are written but
    // not used by import, which takes the number of cars from kCount.
    wr32(payload, kMarkA, 0xFFFFFFFF);
    wr32(payload, kMarkB, 0xFFFFFFFF);
    wr32(payload, kCount, static_cast<std::uint32_t>(cars));
    wr32(payload, kOne, 1);
    put_fixed_str(payload, kPlayer, kNameSize, state.player);
    wr32(payload, kLanguage, language_word(data));
    wr32(payload, kRandom, state.rng);
}

void write_cars(Bytes& payload, const std::vector<GarageCar>& cars, const ZvData& data,
                const ConsoleCareerData& console) {
    for (std::size_t k = 0; k < cars.size(); ++k) {
        const std::size_t at = kGarageAt + kCarSize * k;
        write_garage_car(payload, at, cars[k], console);
        // Must follow write_garage_car, so that this value and the one at 440 stand whatever that
        // call put there.
        wr16(payload, at + 16, 3);
        for (const data::CarVariant& variant : data.variants) {
            // The 16-bit value at 266 ends at byte 268, hence the least size. Without a matching
            // variant of that length, the field stays as write_garage_car left it.
            if (variant.label == cars[k].origin && variant.record.size() >= 268) {
                wr32(payload, at + 440, read_u16(variant.record, 266));
            }
        }
    }
}

// Prefers the full ranking. Without one, the best time kept with the licence becomes a single row
// with no name, stamp or car. A time of zero or less means none, which covers the -1 that
// read_licences stores.
std::vector<RankEntry> licence_rows(const GameState& state, const ZvData& data, std::size_t j) {
    if (const std::vector<RankEntry>* rows = ranking(state, "lic:" + licence_code(data, j))) {
        return *rows;
    }
    const auto found = state.vexlin.licenses.find(static_cast<std::int32_t>(j));
    if (found != state.vexlin.licenses.end() && found->second.time > 0) {
        return {RankEntry{found->second.time, {}, 0, {}, 0, {}}};
    }
    return {};
}

void write_licences(Bytes& payload, const GameState& state, const ZvData& data, std::size_t cars) {
    using namespace licence_at;
    for (std::size_t j = 0; j < kLicences; ++j) {
        const std::size_t block = kGarageAt + kCarSize * cars + kLicenceSize * j;
        wr32(payload, block,
             static_cast<std::uint32_t>(state.vexlin.medal(static_cast<std::int32_t>(j))));
        const std::vector<RankEntry> rows = licence_rows(state, data, j);
        for (std::size_t e = 0; e < kLicenceRows; ++e) {
            const std::size_t code_at = block + kCodes + kCodeSize * e;
            // Unused rows need an explicit "no time" and a dashed code, since a zero-filled
            // payload would not give them; their names and stamps stay zero. Rankings longer than
            // six rows are cut to the first six.
            if (e >= rows.size()) {
                wr32(payload, block + kTimes + 4 * e, kNoTime);
                put_dashes(payload, code_at);
                continue;
            }
            put_fixed_str(payload, block + kNames + kNameSize * e, kNameSize, rows[e].name);
            wr32(payload, block + kTimes + 4 * e, milliseconds_of(rows[e].time));
            wr32(payload, block + kStamps + 4 * e, rows[e].stamp);
            put_code(payload, code_at, rows[e].car_label);
        }
    }
}

void write_results(Bytes& payload, const GameState& state, const ZvData& data, std::size_t start) {
    // Every slot is first written as not driven, and the known places are put over that
    // afterwards. The four times keep their "no time" value even where a place is known.
    for (std::size_t c = 0; c < static_cast<std::size_t>(kResults); ++c) {
        const std::size_t at = start + kResultsAt + kResultSize * c;
        for (std::size_t field = 0; field < 4; ++field) {
            wr32(payload, at + 4 * field, kNoTime);
        }
        wr32(payload, at + 16, kNoPlace);
    }
    const auto courses = static_cast<std::int32_t>(data.vexlin_rules.courses.size());
    for (const auto& [where, place] : state.vexlin.places) {
        const auto [tier, course] = where;
        // Slots run through all courses of tier 0, then tier 1, then tier 2. With 20 courses,
        // course 3 of tier 2 is slot 3 + 2 * 20 = 43, and its place is at 43 * 20 + 16 = 876 from
        // the start of the results. The 64-bit product cannot overflow, so the range check may
        // come after it.
        const std::int64_t c = std::int64_t{course} + std::int64_t{tier} * courses;
        // Checking tier and course separately matters: course 25 of 20 in tier 0 would otherwise
        // land in the slot of course 5 of tier 1.
        if (tier >= 0 && tier <= 2 && course >= 0 && course < courses && c < kResults) {
            wr32(payload, start + kResultsAt + kResultSize * static_cast<std::size_t>(c) + 16,
                 static_cast<std::uint32_t>(place));
        }
    }
}

void write_time_trials(Bytes& payload, const GameState& state, const ZvData& data,
                       std::size_t start) {
    const std::vector<std::string> courses = time_attack(data);
    for (std::size_t t = 0; t < kTimeTrials; ++t) {
        // Blocks past the configuration's last course, and courses without a ranking, still go
        // through write_ranking, with null for the rows.
        const std::vector<RankEntry>* rows =
            t < courses.size() ? ranking(state, "at:" + courses[t]) : nullptr;
        write_ranking(payload, start + kTimeTrialsAt + kRankingSize * t, rows, false);
    }
}

void write_presents(Bytes& payload, const GameState& state, const ZvData& data, std::size_t start) {
    for (const std::string& present : state.vexlin.presents) {
        // A present that the configuration does not name has no flag and is left out of the save.
        if (const std::optional<std::size_t> flag = present_flag(data, present)) {
            payload[start + kPresentsAt + *flag] = 1;
        }
    }
}

std::uint16_t music_seed() {
    // Works on a local generator started from the fixed first value, so the seed is the same for
    // each export and the career's own random state is not advanced.
    std::uint32_t rng = GameState::kFirstRandom;
    const float r = GameRandom::rand01(rng);
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(std::trunc(r * kSeedScale)) &
                                      0xFFFF);
}

// Gives exactly kOptionsSize bytes in every case, which the unchecked copy in
// export_vexlin_ps2_save relies on. A block kept from an imported save goes back unchanged; a
// state without one of that size gets a new block, built from the defaults and, for some releases,
// fixed words and a music list.
Bytes options_of(const GameState& state, const ZvData& data) {
    if (state.ps2_options.size() == kOptionsSize) {
        return state.ps2_options;
    }
    Bytes options = default_options(data);
    // Has to come before the fixed words below, whose offsets reach up to 2116.
    options.resize(kOptionsSize);
    if (data.gcf_path == kPlainGcf || data.gcfs_per_language) {
        return options;
    }
    for (const auto& [at, value] : kOptionDefaults) {
        wr32(options, at, value);
    }
    if (data.gcf_path == kEuropeanGcf || data.gcf_path == kTaiwaneseGcf) {
        wr32(options, kMusicSpeedAt, kMusicSpeed);
        put_new_music_list(options, data.race_music, music_seed());
    }
    return options;
}

// Import.

void read_header(ByteSpan payload, GameState& state) {
    using namespace header;
    state.day = u32(payload, kDay);
    state.races = u32(payload, kRaces);
    state.wins = u32(payload, kWins);
    state.credits = static_cast<std::int64_t>(read_u64(payload, kCredits));
    state.prize_money = static_cast<std::int64_t>(read_u64(payload, kPrizeMoney));
    state.distance = static_cast<double>(u32(payload, kDistance)) * 2;
    state.rng = u32(payload, kRandom);
    state.player = fixed_str(payload, kPlayer, kNameSize);
}

void read_cars(ByteSpan payload, std::size_t count, const ZvMode& mode, GameState& state) {
    const std::vector<std::string> entries = vexlin_garage_entries(mode);
    for (std::size_t k = 0; k < count; ++k) {
        // The record itself does not say which garage entry it belongs to; its position does. The
        // code is then compared with that entry's stock car, and a record that does not match is
        // dropped.
        GarageCar car =
            read_garage_car(payload.subspan(kGarageAt + kCarSize * k, kCarSize), *mode.data);
        if (k >= entries.size()) {
            continue;
        }
        const std::optional<GarageCar> stock = vexlin_new_car(mode, entries[k]);
        if (!stock || stock->code != car.code) {
            continue;
        }
        car.origin = stock->origin;
        // An untouched car need not be kept, as export_cars makes it again from the entry.
        if (same_as_stock(car, *stock)) {
            continue;
        }
        car.serial = state.next_serial++;
        // Each car goes to the front, so the garage ends in reverse record order: if the second
        // and third records are kept, the third comes first and has the higher serial. Export
        // finds cars by origin and does not depend on this order.
        state.garage.insert(state.garage.begin(), std::move(car));
    }
}

void read_licences(ByteSpan payload, const ZvData& data, std::size_t cars, GameState& state) {
    using namespace licence_at;
    for (std::size_t j = 0; j < kLicences; ++j) {
        const std::size_t block = kGarageAt + kCarSize * cars + kLicenceSize * j;
        std::vector<RankEntry> rows;
        for (std::size_t e = 0; e < kLicenceRows; ++e) {
            const std::uint32_t ms = u32(payload, block + kTimes + 4 * e);
            // The first row without a time ends the list, so rows after a gap are not read. Both 0
            // and the "no time" value count as empty.
            if (ms == 0 || ms == kNoTime) {
                break;
            }
            // Times are milliseconds in the save and seconds in the state: 83456 becomes 83.456.
            rows.push_back({ms / 1000.0,
                            {},
                            0,
                            fixed_str(payload, block + kNames + kNameSize * e, kNameSize),
                            u32(payload, block + kStamps + 4 * e),
                            read_code(payload, block + kCodes + kCodeSize * e)});
        }
        const std::uint32_t medal = u32(payload, block);
        // Any other value leaves the licence out of the map, though its ranking may still be kept
        // below. The best time is taken from the rows here, before they are moved into the
        // rankings.
        if (medal <= 2) {
            state.vexlin.licenses[static_cast<std::int32_t>(j)] = {
                static_cast<std::int32_t>(medal), rows.empty() ? -1.0 : rows.front().time};
        }
        const std::string code = licence_code(data, j);
        if (!code.empty() && !rows.empty()) {
            state.rankings["lic:" + code] = std::move(rows);
        }
    }
}

void read_results(ByteSpan payload, const ZvData& data, std::size_t start, GameState& state) {
    const auto courses = static_cast<std::int32_t>(data.vexlin_rules.courses.size());
    for (std::int32_t tier = 0; tier <= 2; ++tier) {
        for (std::int32_t course = 0; course < courses; ++course) {
            const std::int64_t c = std::int64_t{course} + std::int64_t{tier} * courses;
            if (c >= kResults) {
                continue;
            }
            const std::uint32_t place =
                u32(payload, start + kResultsAt + kResultSize * static_cast<std::size_t>(c) + 16);
            // Just the values 0 to 7 are taken as places; anything higher leaves the course
            // without an entry. The slot number is formed as in write_results.
            if (place <= 7) {
                state.vexlin.places[{tier, course}] = static_cast<std::int32_t>(place);
            }
        }
    }
}

void read_time_trials(ByteSpan payload, const ZvData& data, std::size_t start, GameState& state) {
    const std::vector<std::string> courses = time_attack(data);
    // Bounded by both the blocks in the save and the courses in the configuration, whichever are
    // fewer. Empty rankings are not stored.
    for (std::size_t t = 0; t < kTimeTrials && t < courses.size(); ++t) {
        std::vector<RankEntry> rows =
            read_ranking(payload, start + kTimeTrialsAt + kRankingSize * t, false, data);
        if (!rows.empty()) {
            state.rankings["at:" + courses[t]] = std::move(rows);
        }
    }
}

void read_presents(ByteSpan payload, const ZvData& data, std::size_t start, GameState& state) {
    const std::size_t flags = start + kPresentsAt;
    for (std::size_t i = 0; i < kStatusFlags.size(); ++i) {
        if (payload[flags + kPrizeFlags + i] != 0) {
            state.vexlin.presents.insert(kStatusFlags[i]);
        }
    }
    const Gcf::Section* prizes = data.gcf.section(kPrizeSection);
    // A configuration without the section gives no prizes, and entries past the seventieth are not
    // read, since the status flags begin there.
    const std::size_t count = prizes ? std::min(prizes->entries.size(), kPrizeFlags) : 0;
    for (std::size_t f = 0; f < count; ++f) {
        if (payload[flags + f] != 0) {
            state.vexlin.presents.insert(prizes->entries[f].name);
        }
    }
}

}  // namespace

// Status names are looked up first and sit behind the prizes: "PODRACE" is 70 + 2 = 72. For a
// prize it is the position of the first entry with that name, if below 70, so the result is always
// less than 74.
std::optional<std::size_t> present_flag(const ZvData& data, const std::string& name) {
    for (std::size_t i = 0; i < kStatusFlags.size(); ++i) {
        if (name == kStatusFlags[i]) {
            return kPrizeFlags + i;
        }
    }
    const Gcf::Section* prizes = data.gcf.section(kPrizeSection);
    if (!prizes) {
        return std::nullopt;
    }
    for (std::size_t f = 0; f < prizes->entries.size() && f < kPrizeFlags; ++f) {
        if (prizes->entries[f].name == name) {
            return f;
        }
    }
    return std::nullopt;
}

GameState import_vexlin_ps2_save(ByteSpan file, const ZvData& data, const ConsoleCareerData&) {
    const Bytes payload = open_payload(file, kVersion, kFileName);
    // The count at offset 48 can be read just when the header is there in full.
    if (payload.size() <= kGarageAt - 1) {
        throw FormatError("GAMEDATA: payload too small");
    }
    const std::uint32_t cars = u32(payload, header::kCount);
    // Comes before the size check, which multiplies by this count, and keeps that product small.
    if (cars > kMostCars) {
        throw FormatError("GAMEDATA: bad counts");
    }
    // This one check covers every later block: the options, which come last, end exactly at this
    // size. Longer payloads are accepted and the rest is ignored.
    if (payload.size() < cars * kCarSize + kFixedSize) {
        throw FormatError("GAMEDATA: payload too small");
    }
    const ZvMode mode = mode_over(data);
    GameState state;
    read_header(payload, state);
    read_cars(payload, cars, mode, state);
    read_licences(payload, data, cars, state);
    const std::size_t start = results_start(cars);
    read_results(payload, data, start, state);
    read_time_trials(payload, data, start, state);
    read_presents(payload, data, start, state);
    // Kept as raw bytes, so that options_of can write the same block back on export.
    const auto options = payload.begin() + static_cast<std::ptrdiff_t>(start + kOptionsAt);
    state.ps2_options.assign(options, options + kOptionsSize);
    return state;
}

Bytes export_vexlin_ps2_save(const GameState& state, const ZvData& data,
                             const ConsoleCareerData& console) {
    const ZvMode mode = mode_over(data);
    const std::vector<GarageCar> cars = export_cars(state, mode);
    // Zero-filled, so whatever the writers skip, such as the flags of presents not won, is stored
    // as 0.
    Bytes payload(kFixedSize + kCarSize * cars.size(), 0);
    write_header(payload, state, data, cars.size());
    write_cars(payload, cars, data, console);
    write_licences(payload, state, data, cars.size());
    const std::size_t start = results_start(cars.size());
    write_results(payload, state, data, start);
    write_time_trials(payload, state, data, start);
    write_presents(payload, state, data, start);
    const Bytes options = options_of(state, data);
    std::ranges::copy(options, payload.begin() + static_cast<std::ptrdiff_t>(start + kOptionsAt));
    return close_payload(std::move(payload), kVersion, vexlin_save_rule(data.gcf_path).region);
}

// Counts the unlocked slots over the five classes. A car's position within its class is the slot
// number the lock rule is asked about, and a class the configuration lacks adds nothing.
std::uint32_t vexlin_open_car_count(const ZvData& data, const VexlinState& state) {
    std::uint32_t count = 0;
    for (const char* name : kOpenCarClasses) {
        const auto found = data.arcade_cars.find(name);
        if (found == data.arcade_cars.end()) {
            continue;
        }
        for (std::size_t i = 0; i < found->second.size(); ++i) {
            if (!vexlin_slot_locked(data.vexlin_rules, state, name, static_cast<std::int32_t>(i))) {
                ++count;
            }
        }
    }
    return count;
}

Bytes vexlin_ps2_thumbnail(const GameState& state, const ZvData& data) {
    constexpr std::size_t kSize = 96;
    Bytes thumbnail(kSize, 0);
    // Bytes that are not written here stay zero. The completion is stored as a float, multiplied
    // by 100.
    wr32(thumbnail, 16, vexlin_open_car_count(data, state.vexlin));
    wrf(thumbnail, 28, vexlin_completion(data.vexlin_rules, state.vexlin) * 100);
    put_fixed_str(thumbnail, 40, 16, state.fcomment);
    return thumbnail;
}

// Turns a title in EUC-JP form into Shift-JIS. ASCII bytes pass unchanged; a byte that cannot
// start a pair, or a first byte with nothing after it, is dropped.
Bytes vexlin_save_title_sjis(const ZvData& data) {
    const std::string& title = data.vexlin_save_title;
    Bytes sjis;
    for (std::size_t i = 0; i < title.size(); ++i) {
        const auto b1 = static_cast<std::uint8_t>(title[i]);
        if (b1 < 0x80) {
            sjis.push_back(b1);
            continue;
        }
        if (b1 < 0xA1 || b1 == 0xFF || i + 1 >= title.size()) {
            continue;
        }
        const auto b2 = static_cast<std::uint8_t>(title[++i]);
        const int row = b1 & 0x7F;
        const int cell = b2 & 0x7F;
        // Two rows share one first byte, and the jump from 129 to 193 at row 95 skips the range
        // Shift-JIS uses for single-byte katakana. For the pair A3 DA, row 35 and cell 90 give 129
        // + 1 = 130, and the odd row gives 90 + 31 = 121, so the result is 82 79.
        sjis.push_back(static_cast<std::uint8_t>((row < 95 ? 129 : 193) + (row - 33) / 2));
        int second = 0;
        // The parity of the first byte is that of the row: even rows take the upper half of the
        // second byte's range, odd rows the lower.
        if (b1 % 2 == 0) {
            second = cell + 126;
        } else {
            // The extra step above cell 95 passes over 127, which Shift-JIS does not use as a
            // second byte: cell 96 becomes 128.
            second = cell > 95 ? cell + 32 : cell + 31;
        }
        sjis.push_back(static_cast<std::uint8_t>(second));
    }
    return sjis;
}

}  // namespace trov::game
