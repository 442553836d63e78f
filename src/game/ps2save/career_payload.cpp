/*
 * Converts a career between the game's state and the body of the console's GAMEDATA save. The body
 * is a fixed head, a list of cars, a list of wheels and a tail whose offsets count from the end of
 * the wheel list, so both directions need the two counts before they can reach the tail. The
 * writer allocates a zeroed body of the final size and fills in its sections; the reader checks
 * the counts and the size in the head, then takes the sections in turn. Cars of mods, and cars the
 * database does not know, are left out of an export, which renumbers the current ride.
 */
#include "game/ps2save/career_payload.h"

#include <algorithm>

#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "game/ps2save/fields.h"
#include "game/ps2save/garage_record.h"
#include "game/ps2save/payload.h"
#include "game/ps2save/ranking_block.h"

namespace trov::game::ps2save {
namespace {

constexpr const char* kName = "GAMEDATA";

// The head.
constexpr std::size_t kDayAt = 0;
constexpr std::size_t kRacesAt = 4;
constexpr std::size_t kWinsAt = 12;
constexpr std::size_t kCreditsAt = 16;
constexpr std::size_t kPrizeMoneyAt = 24;
constexpr std::size_t kDistanceAt = 32;
constexpr std::size_t kNextSerialAt = 36;
constexpr std::size_t kRideAt = 40;
constexpr std::size_t kRideCopyAt = 44;
constexpr std::size_t kCarCountAt = 48;
constexpr std::size_t kWheelCountAt = 52;
constexpr std::size_t kArcadeLevelAt = 60;
constexpr std::size_t kArcadeFlagsAt = 64;
constexpr std::size_t kPlayerAt = 112;
constexpr std::size_t kPlayerSize = 16;
constexpr std::size_t kTrophiesAt = 176;
constexpr std::size_t kEndingsAt = 180;
constexpr std::size_t kPrizeCarsAt = 188;
constexpr std::size_t kTrophyFlagsAt = 192;
constexpr std::size_t kProgressAt = 196;
constexpr std::size_t kLanguageAt = 200;
constexpr std::size_t kRandomAt = 204;
constexpr std::size_t kTransferAt = 300;
constexpr std::size_t kGarageAt = 304;
constexpr std::uint32_t kTransferMark = 0x12345678;
// Limits both counts that a file may claim, before they enter the size calculation. For wheels it
// includes the unnamed first entry, which leaves 199 named ones.
constexpr std::uint32_t kMaxCount = 200;
constexpr std::int32_t kMaxArcadeLevel = 6;

// The wheel list.
constexpr std::size_t kWheelEntrySize = 68;
constexpr std::size_t kWheelNameSize = 64;

// The tail, from the end of the wheel list.
constexpr std::size_t kLicensesAt = 0;
constexpr std::size_t kLicenseSize = 340;
constexpr std::size_t kLicenseTimesAt = 100;
constexpr std::size_t kLicenseCodesAt = 148;
constexpr std::size_t kLicenseTimes = 6;
// The blocks from the licences to the prize flags adjoin: 48 licence records of 340 bytes end at
// 16320, 382 results of 4 bytes at 17848, and 44 filler times at 18024. A change to one size or
// count moves the blocks behind it.
constexpr std::size_t kRaceResultsAt = 16320;
constexpr std::size_t kRaceResults = 382;
constexpr std::size_t kFillerTimesAt = 17848;
constexpr std::size_t kFillerTimes = 44;
constexpr std::size_t kArcadeBestAt = 18024;
constexpr std::size_t kArcadeBestSize = 20;
constexpr std::size_t kTimeAttackAt = 20904;
constexpr std::size_t kTimeAttackSize = 676;
// A time attack record is stored by columns, with room for twelve rows: times up to 48, names of
// 16 bytes up to 240, stamps up to 288, then the car codes up to the rank at 672.
constexpr std::size_t kTimeAttackNamesAt = 48;
constexpr std::size_t kTimeAttackStampsAt = 240;
constexpr std::size_t kTimeAttackCodesAt = 288;
constexpr std::size_t kTimeAttackRankAt = 672;
constexpr std::size_t kCourseRankingsAt = 27664;
constexpr std::size_t kCourseRankings = 44;
constexpr std::size_t kMachineRankingsAt = 61456;
constexpr std::size_t kPrizeFlagsAt = 63760;
constexpr std::size_t kPrizeFlags = 200;
constexpr std::size_t kAllOnesAt = 64108;
constexpr std::size_t kAllOnesStep = 468;
constexpr std::size_t kOptionsAt = 67844;
constexpr std::size_t kOptionsSize = 2184;
constexpr std::size_t kTailSize = kOptionsAt + kOptionsSize;

constexpr std::size_t kFixedSize = kGarageAt + kTailSize;  // 70332
constexpr std::uint32_t kNameByteStamp = 0x3264FD64;

// The wheel entries include the unnamed first one, so an export without cars or wheels takes 70332
// + 68 = 70400 bytes.
std::size_t body_size(std::size_t cars, std::size_t wheel_entries) {
    return kFixedSize + kGarageRecordSize * cars + kWheelEntrySize * wheel_entries;
}

// Counts from 1: index 0 gives AT010001 and index 9 gives AT100001. The code is part of the
// ranking's key, so reading and writing must form it alike.
std::string time_trial_code(std::size_t i) {
    return strprintf("AT%02zu0001", i + 1);
}

std::uint32_t saturated(double value) {
    // Written as a negation so that NaN gives 0 as well. Both ends are handled before the cast
    // because converting a double outside the integer's range is undefined.
    if (!(value > 0)) {
        return 0;
    }
    return value >= 4294967295.0 ? 0xFFFFFFFF : static_cast<std::uint32_t>(value);
}

// Recognises the rows for which time_attacks of the reader keeps a single name byte and no car.
// The cast matters where char is signed, since such a byte would then compare as negative.
bool names_a_holder(const RankEntry& row) {
    return row.car.empty() && row.name.size() == 1 &&
           static_cast<std::uint8_t>(row.name[0]) >= 0x80;
}

// Keeps 0 to 7. A negative place stored as unsigned, such as 0xFFFFFFFF, also ends up as kNoPlace.
std::int32_t place_or_none(std::uint32_t value) {
    return value > 7 ? kNoPlace : static_cast<std::int32_t>(value);
}

/// Writes one career into a body laid out for its exported cars.
class CareerWriter {
public:
    // Keeps references, so the state and the data must outlive the writer, and the database
    // pointer must be set. The size follows the exported cars and not the whole garage; the extra
    // wheel entry is the unnamed one.
    CareerWriter(const GameState& state, const ConsoleCareerData& data)
        : state_(state), data_(data) {
        std::int32_t ride = -1;
        cars_ = disc_cars(state, *data.database, &ride);
        ride_ = ride;
        body_.assign(body_size(cars_.size(), state.wheels.size() + 1), 0);
        tail_ = kGarageAt + kGarageRecordSize * cars_.size() +
                kWheelEntrySize * (state.wheels.size() + 1);
    }

    // Moves the body out, so a writer serves for one call. The sections do not build on each
    // other, as the constructor has already fixed where the tail starts.
    Bytes write() {
        head();
        garage();
        licenses();
        results();
        time_attacks();
        course_rankings();
        machine_tests();
        prize_flags();
        options();
        return std::move(body_);
    }

private:
    void head();
    void garage();
    void licenses();
    void results();
    void time_attacks();
    void time_attack(std::size_t i, const std::vector<RankEntry>& rows);
    void course_rankings();
    void machine_tests();
    void prize_flags();
    void options();

    // Treats an empty table like a missing one. The pointer leads into the state's own map.
    const std::vector<RankEntry>* stored_rows(const std::string& key) const {
        const auto found = state_.rankings.find(key);
        return found == state_.rankings.end() || found->second.empty() ? nullptr : &found->second;
    }

    const GameState& state_;
    const ConsoleCareerData& data_;
    std::vector<const GarageCar*> cars_;
    std::int32_t ride_ = -1;
    Bytes body_;
    std::size_t tail_ = 0;
};

void CareerWriter::head() {
    wr32(body_, kDayAt, state_.day);
    wr32(body_, kRacesAt, state_.races);
    wr32(body_, kWinsAt, state_.wins);
    wr64(body_, kCreditsAt, static_cast<std::uint64_t>(state_.credits));
    wr64(body_, kPrizeMoneyAt, static_cast<std::uint64_t>(state_.prize_money));
    // The console's unit is two of the state's, and the fraction is cut: a distance of 1001 is
    // stored as 500 and reads back as 1000.
    wr32(body_, kDistanceAt, saturated(state_.distance * 0.5));
    wr32(body_, kNextSerialAt, state_.next_serial);
    // The index counts exported cars, not garage places, and -1 is stored as 0xFFFFFFFF. The
    // reader uses the first of the two copies.
    wr32(body_, kRideAt, static_cast<std::uint32_t>(ride_));
    wr32(body_, kRideCopyAt, static_cast<std::uint32_t>(ride_));
    wr32(body_, kCarCountAt, static_cast<std::uint32_t>(cars_.size()));
    wr32(body_, kWheelCountAt, static_cast<std::uint32_t>(state_.wheels.size() + 1));
    wr32(body_, kArcadeLevelAt, static_cast<std::uint32_t>(state_.arcade_level));
    for (std::size_t i = 0; i < state_.arcade_car_levels.size(); ++i) {
        wr32(body_, kArcadeFlagsAt + 4 * i, state_.arcade_car_levels[i] ? 1 : 0);
    }
    put_fixed_str(body_, kPlayerAt, kPlayerSize, state_.player);
    wr32(body_, kTrophiesAt, state_.trophies);
    wr32(body_, kEndingsAt, state_.short_ending_seen ? 1 : 0);
    wr32(body_, kEndingsAt + 4, state_.long_ending_seen ? 1 : 0);
    wr32(body_, kPrizeCarsAt, state_.prize_cars);
    wr32(body_, kTrophyFlagsAt, state_.trophy_flags);
    wr32(body_, kProgressAt, state_.trophy_set);
    const bool japanese = data_.region == Region::ntsc_j;
    // For the Japanese region the language is 0 whatever the data says.
    wr32(body_, kLanguageAt, japanese ? 0 : static_cast<std::uint32_t>(data_.language) & 0xFF);
    wr32(body_, kRandomAt, state_.rng);
    wr32(body_, kTransferAt, state_.vexlin_transfer ? kTransferMark : 0);
}

void CareerWriter::garage() {
    for (std::size_t n = 0; n < cars_.size(); ++n) {
        write_garage_car(body_, kGarageAt + kGarageRecordSize * n, *cars_[n], data_);
    }
    const std::size_t wheels_at = kGarageAt + kGarageRecordSize * cars_.size();
    // Runs one past the wheel count because entry 0 is the unnamed one: wheel 0 of the state goes
    // to entry 1. The reader skips empty names, so the extra entry does not come back as a wheel.
    for (std::size_t w = 0; w <= state_.wheels.size(); ++w) {
        const std::size_t at = wheels_at + kWheelEntrySize * w;
        wr32(body_, at, 1);
        if (w > 0) {
            put_fixed_str(body_, at + 4, kWheelNameSize, state_.wheels[w - 1]);
        }
    }
}

void CareerWriter::licenses() {
    for (std::size_t k = 0; k < state_.licenses.size(); ++k) {
        const LicenseResult& result = state_.licenses[k];
        const std::size_t at = tail_ + kLicensesAt + kLicenseSize * k;
        wr32(body_, at, static_cast<std::uint32_t>(result.medal));
        // The record has six times and the state just one, which goes first; the other five are
        // marked as not set. A time of zero or less counts as none.
        const std::uint32_t first = result.time > 0 ? milliseconds_of(result.time) : kNoTime;
        for (std::size_t t = 0; t < kLicenseTimes; ++t) {
            wr32(body_, at + kLicenseTimesAt + 4 * t, t == 0 ? first : kNoTime);
            put_dashes(body_, at + kLicenseCodesAt + kCodeFieldSize * t);
        }
    }
}

void CareerWriter::results() {
    for (std::size_t i = 0; i < kRaceResults; ++i) {
        // Slots without a result code are written as well, since a zero left there would mean
        // place 0 and not the lack of a result.
        std::int32_t place = kNoPlace;
        if (i < data_.result_codes.size()) {
            place = state_.best_position(data_.result_codes[i]);
        }
        wr32(body_, tail_ + kRaceResultsAt + 4 * i, static_cast<std::uint32_t>(place));
    }
    // The state has nothing to put here, and the reader passes over these times.
    for (std::size_t i = 0; i < kFillerTimes; ++i) {
        wr32(body_, tail_ + kFillerTimesAt + 4 * i, kNoTime);
    }
    for (std::size_t i = 0; i < state_.arcade_best.size(); ++i) {
        const std::size_t at = tail_ + kArcadeBestAt + kArcadeBestSize * i;
        for (std::size_t t = 0; t < 4; ++t) {
            wr32(body_, at + 4 * t, kNoTime);
        }
        // The place is the last of the record's five words, behind four times that are marked as
        // not set.
        wr32(body_, at + 16, static_cast<std::uint32_t>(state_.arcade_best[i]));
    }
}

void CareerWriter::time_attack(std::size_t i, const std::vector<RankEntry>& rows) {
    const std::size_t at = tail_ + kTimeAttackAt + kTimeAttackSize * i;
    for (std::size_t j = 0; j < kRankingRows; ++j) {
        const std::size_t code_at = at + kTimeAttackCodesAt + kCodeFieldSize * j;
        // The reader stops at the first row without a time, so kNoTime ends a short table. The
        // name and the stamp of an unused row keep their zeros.
        if (j >= rows.size()) {
            wr32(body_, at + 4 * j, kNoTime);
            put_dashes(body_, code_at);
            continue;
        }
        const RankEntry& row = rows[j];
        wr32(body_, at + 4 * j, milliseconds_of(row.time));
        // The fixed stamp is used only for a holder's row that has none; a row with a stamp of its
        // own keeps it.
        const bool holder = names_a_holder(row) && row.stamp == 0;
        wr32(body_, at + kTimeAttackStampsAt + 4 * j, holder ? kNameByteStamp : row.stamp);
        put_code(body_, code_at, row.car_label);
        put_fixed_str(body_, at + kTimeAttackNamesAt + 16 * j, 16, row.name);
    }
    wr32(body_, at + kTimeAttackRankAt, static_cast<std::uint32_t>(state_.arcade_time_ranks[i]));
}

void CareerWriter::time_attacks() {
    for (std::size_t i = 0; i < state_.arcade_time_ranks.size(); ++i) {
        const std::string code = time_trial_code(i);
        const auto found = state_.rankings.find("at:" + code);
        // A stored table is used even if it is empty, unlike in stored_rows. The seed ranking
        // stands in only for a trial with no entry, and without a seed function its rows are
        // written as not set.
        if (found != state_.rankings.end()) {
            time_attack(i, found->second);
        } else {
            time_attack(i,
                        data_.seed_ranking ? data_.seed_ranking(code) : std::vector<RankEntry>());
        }
    }
}

void CareerWriter::course_rankings() {
    for (std::size_t k = 0; k < kCourseRankings; ++k) {
        const std::vector<RankEntry>* rows = nullptr;
        // Blocks beyond the known courses are still written, with null for their rows.
        if (k < data_.time_attack_courses.size()) {
            rows = stored_rows("ct:" + data_.time_attack_courses[k]);
        }
        write_ranking(body_, tail_ + kCourseRankingsAt + kRankingSize * k, rows, false);
    }
}

void CareerWriter::machine_tests() {
    for (std::size_t k = 0; k < kMachineTests; ++k) {
        const std::vector<RankEntry>* rows = stored_rows(std::string("mt:") + kMachineTestNames[k]);
        // The third test is the top speed and the other two are times, which the last argument
        // tells apart. The reader must pass the same flag for the same block.
        write_ranking(body_, tail_ + kMachineRankingsAt + kRankingSize * k, rows, k == 2);
    }
}

void CareerWriter::prize_flags() {
    // Flag k belongs to name k, so the order of prize_names is part of the format. Names past the
    // 200th have no flag.
    for (std::size_t k = 0; k < kPrizeFlags && k < data_.prize_names.size(); ++k) {
        body_[tail_ + kPrizeFlagsAt + k] = state_.prizes.contains(data_.prize_names[k]) ? 1 : 0;
    }
    // Eight words, 468 bytes apart, that must not stay zero like the rest of the body; the last
    // one starts at 64108 + 7 * 468 = 67384, short of the options.
    for (std::size_t k = 0; k < 8; ++k) {
        wr64(body_, tail_ + kAllOnesAt + kAllOnesStep * k, ~std::uint64_t{0});
    }
}

void CareerWriter::options() {
    // The options block kept from an import goes back unchanged if it has its full 2184 bytes;
    // otherwise the defaults are used. A shorter default block leaves zeros behind it, and a
    // longer one is cut.
    const Bytes& block =
        state_.ps2_options.size() == kOptionsSize ? state_.ps2_options : data_.default_options;
    const std::size_t size = std::min(block.size(), kOptionsSize);
    std::copy_n(block.begin(), size,
                body_.begin() + static_cast<std::ptrdiff_t>(tail_ + kOptionsAt));
}

/// Reads a career out of a body.
class CareerReader {
public:
    // Keeps a view of the body and a reference to the data, so both must outlive the reader.
    CareerReader(ByteSpan body, const ConsoleCareerData& data) : body_(body), data_(data) {}

    GameState read() {
        // Has to come first: it checks the counts against the body's size and sets tail_, on which
        // the later sections rely.
        head();
        garage();
        licenses();
        results();
        time_attacks();
        course_rankings();
        machine_tests();
        prize_flags();
        const ByteSpan options = slice(body_, tail_ + kOptionsAt, kOptionsSize);
        state_.ps2_options = to_bytes(options);
        const auto cars = static_cast<std::int64_t>(state_.garage.size());
        // Can be checked only once the garage has been read. With three cars, a ride of 3 or of -5
        // becomes -1.
        if (state_.ride < 0 || state_.ride >= cars) {
            state_.ride = -1;
        }
        return std::move(state_);
    }

private:
    std::uint32_t u32(std::size_t at) const { return read_u32(body_, at); }

    void head();
    void garage();
    void licenses();
    void results();
    void time_attacks();
    void course_rankings();
    void machine_tests();
    void prize_flags();

    ByteSpan body_;
    const ConsoleCareerData& data_;
    GameState state_;
    std::size_t cars_ = 0;
    std::size_t wheel_entries_ = 0;
    std::size_t tail_ = 0;
};

void CareerReader::head() {
    state_.day = u32(kDayAt);
    state_.races = u32(kRacesAt);
    state_.wins = u32(kWinsAt);
    state_.credits = read_s64(body_, kCreditsAt);
    state_.prize_money = read_s64(body_, kPrizeMoneyAt);
    state_.distance = u32(kDistanceAt) * 2.0;
    state_.next_serial = u32(kNextSerialAt);
    state_.ride = read_s32(body_, kRideAt);
    cars_ = u32(kCarCountAt);
    wheel_entries_ = u32(kWheelCountAt);
    // A stored 9 becomes 6, and a negative level becomes 0.
    state_.arcade_level = std::clamp(read_s32(body_, kArcadeLevelAt), 0, kMaxArcadeLevel);
    for (std::size_t i = 0; i < state_.arcade_car_levels.size(); ++i) {
        state_.arcade_car_levels[i] = u32(kArcadeFlagsAt + 4 * i) != 0;
    }
    state_.player = read_fixed_string(body_, kPlayerAt, kPlayerSize);
    state_.trophies = u32(kTrophiesAt);
    state_.short_ending_seen = u32(kEndingsAt) != 0;
    state_.long_ending_seen = u32(kEndingsAt + 4) != 0;
    state_.prize_cars = u32(kPrizeCarsAt);
    state_.trophy_flags = u32(kTrophyFlagsAt) & 0xFFFF;
    state_.trophy_set = u32(kProgressAt);
    state_.rng = u32(kRandomAt);
    state_.vexlin_transfer = u32(kTransferAt) == kTransferMark;
    // The counts are limited first, so the size worked out from them stays small, and the size is
    // checked before the lists or the tail are read. A body longer than needed is accepted.
    if (cars_ > kMaxCount || wheel_entries_ > kMaxCount) {
        throw FormatError("GAMEDATA: bad counts");
    }
    if (body_.size() < body_size(cars_, wheel_entries_)) {
        throw FormatError("GAMEDATA: payload too small");
    }
    tail_ = kGarageAt + kGarageRecordSize * cars_ + kWheelEntrySize * wheel_entries_;
}

void CareerReader::garage() {
    for (std::size_t n = 0; n < cars_; ++n) {
        // Stays within the body because head has checked that it holds this many records.
        const ByteSpan record = body_.subspan(kGarageAt + kGarageRecordSize * n, kGarageRecordSize);
        state_.garage.push_back(read_garage_car(record, *data_.database));
    }
    const std::size_t wheels_at = kGarageAt + kGarageRecordSize * cars_;
    for (std::size_t w = 0; w < wheel_entries_; ++w) {
        const std::string name =
            read_fixed_string(body_, wheels_at + kWheelEntrySize * w + 4, kWheelNameSize);
        if (!name.empty()) {
            state_.wheels.push_back(name);
        }
    }
}

void CareerReader::licenses() {
    for (std::size_t k = 0; k < state_.licenses.size(); ++k) {
        const std::size_t at = tail_ + kLicensesAt + kLicenseSize * k;
        const std::uint32_t medal = u32(at);
        const std::uint32_t time = u32(at + kLicenseTimesAt);
        // The writer stores a missing medal, -1, as 0xFFFFFFFF, which lands here among the values
        // above 2.
        state_.licenses[k].medal = medal > 2 ? -1 : static_cast<std::int32_t>(medal);
        // Both 0 and kNoTime stand for no time. A stored 83456 becomes 83.456 seconds.
        state_.licenses[k].time = time == 0 || time == kNoTime ? -1.0 : time / 1000.0;
    }
}

void CareerReader::results() {
    const std::size_t codes = std::min(kRaceResults, data_.result_codes.size());
    for (std::size_t i = 0; i < codes; ++i) {
        const std::uint32_t place = u32(tail_ + kRaceResultsAt + 4 * i);
        // A value of kNoPlace or above leaves no entry in race_best, so an event without a result
        // is absent from the map and not listed with a mark.
        if (place < static_cast<std::uint32_t>(kNoPlace)) {
            state_.race_best[data_.result_codes[i]] = static_cast<std::int32_t>(place);
        }
    }
    for (std::size_t i = 0; i < state_.arcade_best.size(); ++i) {
        state_.arcade_best[i] =
            place_or_none(u32(tail_ + kArcadeBestAt + kArcadeBestSize * i + 16));
    }
}

void CareerReader::time_attacks() {
    for (std::size_t i = 0; i < state_.arcade_time_ranks.size(); ++i) {
        const std::size_t at = tail_ + kTimeAttackAt + kTimeAttackSize * i;
        state_.arcade_time_ranks[i] = place_or_none(u32(at + kTimeAttackRankAt));
        std::vector<RankEntry> rows;
        for (std::size_t j = 0; j < kRankingRows; ++j) {
            const std::uint32_t time = u32(at + 4 * j);
            // The first row without a time ends the table; later rows are not looked at.
            if (time == 0 || time == kNoTime) {
                break;
            }
            RankEntry row;
            row.time = time / 1000.0;
            row.stamp = u32(at + kTimeAttackStampsAt + 4 * j);
            row.car_label = read_code(body_, at + kTimeAttackCodesAt + kCodeFieldSize * j);
            const std::size_t name_at = at + kTimeAttackNamesAt + 16 * j;
            // A first byte from 0x80 up stands for a holder and not for text: it is kept as that
            // single byte, with no car. Other rows get their name as text and the trial's
            // compulsory car, if the data lists one.
            if (body_[name_at] >= 0x80) {
                row.name = std::string(1, static_cast<char>(body_[name_at]));
            } else {
                row.name = read_fixed_string(body_, name_at, 16);
                row.car = i < data_.compulsory_cars.size() ? data_.compulsory_cars[i] : "";
            }
            rows.push_back(std::move(row));
        }
        // No entry is made for an empty table, so a later export can fall back on the seed
        // ranking.
        if (!rows.empty()) {
            state_.rankings["at:" + time_trial_code(i)] = std::move(rows);
        }
    }
}

void CareerReader::course_rankings() {
    const std::size_t courses = std::min(kCourseRankings, data_.time_attack_courses.size());
    for (std::size_t k = 0; k < courses; ++k) {
        std::vector<RankEntry> rows = read_ranking(
            body_, tail_ + kCourseRankingsAt + kRankingSize * k, false, *data_.database);
        if (!rows.empty()) {
            state_.rankings["ct:" + data_.time_attack_courses[k]] = std::move(rows);
        }
    }
}

void CareerReader::machine_tests() {
    // Follows the order of the blocks in the body: test k fills the time or speed and the car
    // named in row k.
    const std::pair<double MachineRecords::*, std::string MachineRecords::*> kRecords[] = {
        {&MachineRecords::time_400, &MachineRecords::car_400},
        {&MachineRecords::time_1000, &MachineRecords::car_1000},
        {&MachineRecords::top_speed, &MachineRecords::car_top_speed},
    };
    for (std::size_t k = 0; k < kMachineTests; ++k) {
        std::vector<RankEntry> rows = read_ranking(
            body_, tail_ + kMachineRankingsAt + kRankingSize * k, k == 2, *data_.database);
        if (rows.empty()) {
            continue;
        }
        // The record comes from the first row, read before the rows are moved into the rankings.
        state_.machine_records.*kRecords[k].first = rows.front().time;
        state_.machine_records.*kRecords[k].second = rows.front().car;
        state_.rankings[std::string("mt:") + kMachineTestNames[k]] = std::move(rows);
    }
}

void CareerReader::prize_flags() {
    for (std::size_t k = 0; k < kPrizeFlags && k < data_.prize_names.size(); ++k) {
        if (read_u8(body_, tail_ + kPrizeFlagsAt + k) != 0) {
            state_.prizes.insert(data_.prize_names[k]);
        }
    }
}

}  // namespace

// The pointers lead into state.garage, so they hold only while the garage is neither changed nor
// destroyed.
std::vector<const GarageCar*> disc_cars(const GameState& state, const data::CarDatabase& database,
                                        std::int32_t* ride) {
    std::vector<const GarageCar*> cars;
    if (ride) {
        *ride = -1;
    }
    for (std::size_t i = 0; i < state.garage.size(); ++i) {
        const GarageCar& car = state.garage[i];
        if (!database.car(car.code) || database.mod_car(car.code)) {
            continue;
        }
        // The ride's new index is the number of cars kept before it: with a mod car at place 0 and
        // the ride at place 2, it becomes 1. If the ride itself is left out, it stays -1.
        if (ride && static_cast<std::int32_t>(i) == state.ride) {
            *ride = static_cast<std::int32_t>(cars.size());
        }
        cars.push_back(&car);
    }
    return cars;
}

GameState import_console_career(ByteSpan file, const ConsoleCareerData& data) {
    // Held in a variable because the reader only keeps a view of these bytes.
    const Bytes body = open_payload(file, kCareerVersion, kName);
    return CareerReader(body, data).read();
}

Bytes export_console_career(const GameState& state, const ConsoleCareerData& data) {
    return close_payload(CareerWriter(state, data).write(), kCareerVersion,
                         career_region_code(data.region));
}

// Any region besides NTSC-J and PAL is written as NTSC-U.
std::uint16_t career_region_code(Region region) {
    const bool known = region == Region::ntsc_j || region == Region::pal;
    return static_cast<std::uint16_t>(known ? region : Region::ntsc_u);
}

}  // namespace trov::game::ps2save
