/*
 * Parses a text save into a GameState, one line at a time. load_from_text checks the header, then
 * hands the following lines to SaveReader::record, which wraps a line in Values and offers its
 * keyword to the record groups in turn. Order matters: car and setting-file details belong to the
 * latest "car" or "setfile" line before them. A malformed record throws BadLine, which
 * load_from_text turns into a FormatError with the line, so a failed load returns no partial
 * state. The "end" record leads to take(), which repairs the credits and the ride and gives the
 * state away.
 */
#include <algorithm>
#include <cmath>
#include <sstream>
#include <type_traits>

#include "core/bytes/bytes.h"
#include "core/log/log.h"

#include "game/career/zv_mode.h"
#include "game/saves/save_text.h"
#include "game/saves/save_tokens.h"

namespace trov::game {
namespace {

/// Thrown by the record readers; the loop turns it into the message that quotes the line.
struct BadLine {};

constexpr std::size_t kMaxChampionshipList = 64;
constexpr std::size_t kLicenses = 6;
constexpr std::size_t kLicenseTests = 8;
constexpr std::size_t kTimeTrialDefaults = 3;

void require(bool condition) {
    if (!condition) {
        throw BadLine{};
    }
}

/// The values of one record, read in order.
class Values {
public:
    explicit Values(const std::string& line) : in_(line) {}

    // Leading blanks are skipped, so the indented " parts" under a car reads as "parts". A blank
    // line gives an empty word, which no group knows.
    std::string keyword() {
        std::string word;
        in_ >> word;
        return word;
    }

    // A missing value, one that is no number and one too large for T all fail the checks and so
    // reject the line.
    template <typename T>
    T number() {
        T value{};
        require(static_cast<bool>(in_ >> value));
        if constexpr (std::is_floating_point_v<T>) {
            // libc++ reads "nan" and "inf" where libstdc++ refuses them; neither belongs in a save.
            require(std::isfinite(value));
        }
        return value;
    }

    std::string token() {
        std::string word;
        require(static_cast<bool>(in_ >> word));
        return word;
    }

    std::string text() {
        std::string value;
        require(save_text::unesc(token(), value));
        return value;
    }

    // Blanks are consumed first, so spaces at the end of a line do not pass for another value.
    // Record readers use this for fields that shorter lines may lack.
    bool has_more() {
        in_ >> std::ws;
        return !in_.eof();
    }

    /// Settings fields in order; the line may end early, and the rest keep their values.
    sim::CarSettings settings(const sim::CarSettings& start) {
        sim::CarSettings::Words words = start.words();
        // A line "settings 5 7" replaces the first two words and keeps the others from `start`. A
        // word that is present but unreadable still rejects the line.
        for (std::int32_t& word : words) {
            if (!has_more()) {
                break;
            }
            word = number<std::int32_t>();
        }
        return sim::CarSettings::from_words(words);
    }

    data::PartIds parts() {
        data::PartIds parts{};
        // Unlike settings, a short list is refused here: token() throws when an id is missing.
        for (std::uint64_t& id : parts) {
            id = hex_id(token());
        }
        return parts;
    }

private:
    static std::uint64_t hex_id(const std::string& token) {
        std::size_t used = 0;
        std::uint64_t value = 0;
        try {
            value = std::stoull(token, &used, 16);
        } catch (const std::exception&) {
            // stoull throws one exception for text without hex digits and another for a value
            // beyond 64 bits; both become BadLine, the one type that load_from_text catches.
            throw BadLine{};
        }
        return value;
    }

    std::istringstream in_;
};

Bytes options_from_hex(const std::string& token) {
    require(token.size() % 2 == 0);
    Bytes bytes;
    for (std::size_t i = 0; i < token.size(); i += 2) {
        std::string byte_text;
        // Putting "%" before each pair lets unesc do the decoding: "0aff" becomes the bytes 0x0A
        // and 0xFF. Demanding a result of one byte refuses pairs it does not decode.
        require(save_text::unesc("%" + token.substr(i, 2), byte_text) && byte_text.size() == 1);
        bytes.push_back(static_cast<std::uint8_t>(byte_text[0]));
    }
    return bytes;
}

/// Older saves wrote the disc's default time-trial holders without their names. Each default row
/// of time trial i is named by one byte for holder k: (253 i - k - 1) mod 256.
void name_default_holder(const std::string& key, RankEntry& entry,
                         const std::vector<RankEntry>& list) {
    // Only rows of a time-trial list without a car are candidates; a row with a car keeps its
    // name, whatever it is.
    if (!key.starts_with("at:") || !entry.car.empty()) {
        return;
    }
    const std::int32_t trial = game::time_trial_index(std::string_view(key).substr(3));
    if (trial < 0) {
        return;
    }
    const auto holder_byte = [trial](std::size_t k) {
        // Trial 0 gives 255, 254, 253 and trial 1 gives 252, 251, 250. The mask brings negative
        // values into a byte: -1 becomes 255.
        return static_cast<char>((253 * trial - static_cast<std::int32_t>(k) - 1) & 0xFF);
    };
    const bool unnamed = entry.name.empty() || entry.name == "-";
    // A single byte from 0x80 up that is none of this trial's three is taken for a wrong holder
    // and replaced. In trial 1, 255 is renamed while 251 stays.
    bool foreign_byte = entry.name.size() == 1 && static_cast<std::uint8_t>(entry.name[0]) >= 0x80;
    for (std::size_t k = 0; k < kTimeTrialDefaults; ++k) {
        foreign_byte = foreign_byte && entry.name[0] != holder_byte(k);
    }
    if (!unnamed && !foreign_byte) {
        return;
    }
    // The holder's number is the count of rows without a car read so far. The first default of
    // trial 1 becomes 252, the third 250, and further ones stay at 250.
    std::size_t defaults = 0;
    for (const RankEntry& row : list) {
        defaults += row.car.empty() ? 1 : 0;
    }
    entry.name = std::string(1, holder_byte(std::min<std::size_t>(defaults, 2)));
}

/// Reads the records of one career into a state.
class SaveReader {
public:
    /// False when the record ends the save.
    bool record(const std::string& line);

    GameState take();

private:
    // Detail lines such as "parts" and "cond" apply to the last "car" line; without one they are
    // bad lines.
    GarageCar& current_car() {
        require(car_ != nullptr);
        return *car_;
    }

    SettingFile& current_file() {
        require(!state_.setting_files.empty());
        return state_.setting_files.back();
    }

    // The groups of records; each is true when it knew the word.
    bool counter(const std::string& word, Values& in);
    bool garage_line(const std::string& word, Values& in);
    bool setting_line(const std::string& word, Values& in);
    bool profile_line(const std::string& word, Values& in);
    bool arcade_line(const std::string& word, Values& in);
    bool race_line(const std::string& word, Values& in);

    void car(Values& in);
    void condition(Values& in);
    void setting_file(Values& in);
    void setting_info(Values& in);
    void expert(Values& in);
    void machine_test(Values& in);
    void rank(Values& in);
    void arcade(Values& in);
    void place_at(Values& in, std::int32_t* places, std::size_t count);
    void license(Values& in);
    void championship(Values& in);
    void vexlin_license(Values& in);
    void vexlin_place(Values& in);

    GameState state_;
    // Points into state_.garage, whose growth can move its elements. car() sets it again after its
    // push_back, and other code that adds cars would have to do the same.
    GarageCar* car_ = nullptr;
};

bool SaveReader::record(const std::string& line) {
    Values in(line);
    const std::string word = in.keyword();
    if (word == "end") {
        return false;
    }
    // Each group takes the words it knows; a word that none knows is skipped.
    counter(word, in) || garage_line(word, in) || setting_line(word, in) ||
        profile_line(word, in) || arcade_line(word, in) || race_line(word, in);
    return true;
}

// The groups share one Values, so a group that returns false must not have read from it; testing
// the word first ensures that.
bool SaveReader::counter(const std::string& word, Values& in) {
    if (word == "credits") {
        state_.credits = in.number<std::int64_t>();
    } else if (word == "prize_money") {
        state_.prize_money = in.number<std::int64_t>();
    } else if (word == "day") {
        state_.day = in.number<std::uint32_t>();
    } else if (word == "races") {
        state_.races = in.number<std::uint32_t>();
    } else if (word == "wins") {
        state_.wins = in.number<std::uint32_t>();
    } else if (word == "next_serial") {
        state_.next_serial = in.number<std::uint32_t>();
    } else if (word == "trophies") {
        state_.trophies = in.number<std::uint32_t>();
    } else if (word == "prize_cars") {
        state_.prize_cars = in.number<std::uint32_t>();
    } else if (word == "rng") {
        state_.rng = in.number<std::uint32_t>();
    } else if (word == "trophyflags") {
        state_.trophy_flags = in.number<std::uint32_t>();
    } else if (word == "distance") {
        state_.distance = in.number<double>();
    } else if (word == "ride") {
        state_.ride = in.number<std::int32_t>();
    } else {
        return false;
    }
    return true;
}

bool SaveReader::garage_line(const std::string& word, Values& in) {
    if (word == "car") {
        car(in);
    } else if (word == "parts") {
        current_car().parts = in.parts();
    } else if (word == "owned") {
        require(save_text::owned_from_hex(in.token(), current_car().owned));
    } else if (word == "settings") {
        current_car().settings = in.settings(current_car().settings);
    } else if (word == "ref_final") {
        current_car().ref_final = in.number<std::int32_t>();
    } else if (word == "cond") {
        condition(in);
    } else {
        return false;
    }
    return true;
}

bool SaveReader::setting_line(const std::string& word, Values& in) {
    if (word == "setfile") {
        setting_file(in);
    } else if (word == "sparts") {
        current_file().parts = in.parts();
    } else if (word == "ssettings") {
        current_file().settings = in.settings(current_file().settings);
    } else if (word == "sinfo") {
        setting_info(in);
    } else {
        return false;
    }
    return true;
}

bool SaveReader::profile_line(const std::string& word, Values& in) {
    if (word == "mtest") {
        machine_test(in);
    } else if (word == "rank") {
        rank(in);
    } else if (word == "player") {
        state_.player = in.text();
    } else if (word == "fcomment") {
        state_.fcomment = in.text();
    } else if (word == "ps2opt") {
        state_.ps2_options = options_from_hex(in.token());
    } else if (word == "endings") {
        state_.short_ending_seen = in.number<int>() != 0;
        state_.long_ending_seen = in.number<int>() != 0;
    } else if (word == "expert") {
        expert(in);
    } else if (word == "wheel") {
        state_.wheels.push_back(in.text());
    } else if (word == "prize") {
        state_.prizes.insert(in.text());
    } else {
        return false;
    }
    return true;
}

bool SaveReader::arcade_line(const std::string& word, Values& in) {
    if (word == "arcade") {
        arcade(in);
    } else if (word == "abest") {
        place_at(in, state_.arcade_best.data(), state_.arcade_best.size());
    } else if (word == "atrank") {
        place_at(in, state_.arcade_time_ranks.data(), state_.arcade_time_ranks.size());
    } else {
        return false;
    }
    return true;
}

bool SaveReader::race_line(const std::string& word, Values& in) {
    if (word == "license") {
        license(in);
    } else if (word == "race") {
        // The code needs its own statement: in an assignment the right side is evaluated first, so
        // reading both in one line would take the place before the code.
        const std::string code = in.text();
        state_.race_best[code] = in.number<std::int32_t>();
    } else if (word == "champ") {
        championship(in);
    } else if (word == "vexlintransfer") {
        state_.vexlin_transfer = in.number<int>() != 0;
    } else if (word == "cpresent") {
        state_.vexlin.presents.insert(in.text());
    } else if (word == "clicense") {
        vexlin_license(in);
    } else if (word == "cplace") {
        vexlin_place(in);
    } else {
        return false;
    }
    return true;
}

void SaveReader::condition(Values& in) {
    CarCondition& cond = current_car().condition;
    cond.distance = in.number<double>();
    cond.engine = in.number<float>();
    cond.oil = in.number<float>();
    cond.dirt = in.number<float>();
}

void SaveReader::setting_info(Values& in) {
    SettingFile& file = current_file();
    file.saved_at = in.number<std::int64_t>();
    file.power_ps = in.number<std::int32_t>();
    file.comment = in.text();
}

void SaveReader::expert(Values& in) {
    ExpertRules rules;
    rules.race_length = in.number<int>();
    rules.tire_wear = in.number<int>();
    rules.opponents = in.number<int>();
    rules.catch_up = in.number<int>() != 0;
    state_.expert = rules.valid();
}

void SaveReader::car(Values& in) {
    GarageCar car;
    car.serial = in.number<std::uint32_t>();
    car.code = in.text();
    car.color = in.number<std::int32_t>();
    car.wheel = in.text();
    car.origin = in.text();
    state_.garage.push_back(std::move(car));
    car_ = &state_.garage.back();
}

void SaveReader::setting_file(Values& in) {
    SettingFile file;
    file.code = in.text();
    file.day = in.number<std::uint32_t>();
    file.ref_final = in.number<std::int32_t>();
    state_.setting_files.push_back(std::move(file));
}

void SaveReader::machine_test(Values& in) {
    // The three values are read before the kind is looked at. An unfamiliar kind is then ignored,
    // but its line must still be well formed.
    const std::string kind = in.token();
    const double value = in.number<double>();
    const std::string car = in.text();
    MachineRecords& records = state_.machine_records;
    if (kind == "400") {
        records.time_400 = value;
        records.car_400 = car;
    } else if (kind == "1000") {
        records.time_1000 = value;
        records.car_1000 = car;
    } else if (kind == "max") {
        records.top_speed = value;
        records.car_top_speed = car;
    }
}

void SaveReader::rank(Values& in) {
    const std::string key = in.text();
    RankEntry entry;
    entry.time = in.number<double>();
    entry.car = in.text();
    // The writer prints the day as unsigned, so -1 travels as 4294967295 and the cast restores it.
    entry.day = static_cast<std::int32_t>(in.number<std::uint32_t>());
    // Name, stamp and car label are optional from the right: a line may stop before any of them,
    // but a later one cannot stand without the earlier ones.
    if (in.has_more()) {
        entry.name = in.text();
    }
    if (in.has_more()) {
        entry.stamp = in.number<std::uint32_t>();
    }
    if (in.has_more()) {
        entry.car_label = in.text();
    }
    std::vector<RankEntry>& list = state_.rankings[key];
    // Must come before push_back, since the function counts the default rows already in the list.
    name_default_holder(key, entry, list);
    list.push_back(std::move(entry));
}

void SaveReader::arcade(Values& in) {
    state_.arcade_level = in.number<std::int32_t>();
    const auto flags = in.number<std::uint32_t>();
    state_.trophy_set = in.number<std::uint32_t>();
    for (std::size_t i = 0; i < state_.arcade_car_levels.size(); ++i) {
        // Bit i opens car level i: flags of 5 open levels 0 and 2 and close the others.
        state_.arcade_car_levels[i] = (flags >> i & 1) != 0;
    }
}

void SaveReader::place_at(Values& in, std::int32_t* places, std::size_t count) {
    const auto index = in.number<std::uint64_t>();
    const auto place = in.number<std::int32_t>();
    // An index beyond the array is dropped without rejecting the save, whereas license() below
    // refuses one. Both numbers are read first, so a malformed line still fails.
    if (index < count) {
        places[index] = place;
    }
}

void SaveReader::license(Values& in) {
    const auto licence = in.number<std::int32_t>();
    const auto test = in.number<std::int32_t>();
    const auto medal = in.number<std::int32_t>();
    const auto time = in.number<double>();
    // These checks guard the array index below: licence 5, test 7 gives 47, the highest index that
    // passes.
    require(licence >= 0 && static_cast<std::size_t>(licence) < kLicenses);
    require(test >= 0 && static_cast<std::size_t>(test) < kLicenseTests);
    require(medal >= -1 && medal <= 2);
    state_.licenses[static_cast<std::size_t>(licence) * kLicenseTests +
                    static_cast<std::size_t>(test)] = {medal, time};
}

void SaveReader::championship(Values& in) {
    Championship championship;
    championship.series = in.text();
    championship.round = in.number<std::int32_t>();
    // A negative round would count as running and index before the rounds.
    require(championship.round >= 0);
    const auto rounds = in.number<std::uint32_t>();
    // Checked before the loop, so a damaged count is refused at once; at most 63 rounds pass, and
    // the same holds for opponents.
    require(rounds < kMaxChampionshipList);
    for (std::uint32_t i = 0; i < rounds; ++i) {
        championship.rounds.push_back(in.text());
    }
    const auto opponents = in.number<std::uint32_t>();
    require(opponents < kMaxChampionshipList);
    for (std::uint32_t i = 0; i < opponents; ++i) {
        championship.opponent_cars.push_back(in.text());
    }
    // There is one more score than there are opponents, and no count on the line: two opponents
    // mean three points. A missing one rejects the line.
    for (std::uint32_t i = 0; i < opponents + 1; ++i) {
        championship.points.push_back(in.number<std::int32_t>());
    }
    std::vector<std::int32_t> paints;
    // Paints are optional and count as a whole: with three opponents and two paints the line still
    // loads, but the paints are dropped. Values beyond the opponent count are not read.
    while (paints.size() < opponents && in.has_more()) {
        paints.push_back(in.number<std::int32_t>());
    }
    if (paints.size() == opponents) {
        championship.opponent_paints = std::move(paints);
    }
    state_.championship = std::move(championship);
}

void SaveReader::vexlin_license(Values& in) {
    const auto key = in.number<std::int32_t>();
    const auto medal = in.number<std::int32_t>();
    const auto time = in.number<double>();
    require(key >= 0 && medal >= -1 && medal <= 2);
    state_.vexlin.licenses[key] = {medal, time};
}

void SaveReader::vexlin_place(Values& in) {
    const auto tier = in.number<std::int32_t>();
    const auto course = in.number<std::int32_t>();
    const auto place = in.number<std::int32_t>();
    require(tier >= 0 && tier <= 2 && course >= 0 && place >= 0);
    state_.vexlin.places[{tier, course}] = place;
}

GameState SaveReader::take() {
    // A hand-edited save may hold a debt, which no rule of the career makes. Large sums stay: the
    // count is 64 bits wide in every save, and a Vexlin transfer alone brings a billion.
    if (const std::int64_t credits = state_.credits; credits < 0) {
        state_.credits = 0;
        log_message(LogLevel::warning, "Save: credits %lld are a debt; the career has none",
                    static_cast<long long>(credits));
    }
    const auto cars = static_cast<std::int64_t>(state_.garage.size());
    // ride indexes the garage and is checked at the end because the writer puts its line before
    // the cars. With an empty garage or an index past the end it becomes -1, no car.
    if (state_.ride < 0 || state_.ride >= cars) {
        state_.ride = -1;
    }
    // A member is not moved by a plain return, so the move avoids a copy. The reader must not be
    // used afterwards.
    return std::move(state_);
}

void check_header(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    int version = 0;
    in >> word;
    if (!(in >> version)) {
        // Reading a number too large for int leaves the largest int behind, which would pass for a
        // newer version; a missing or unreadable version is reported as 0.
        version = 0;
    }
    if (word != "TROV-ZVMODE") {
        throw FormatError("zvmode save: not a VI vedu save");
    }
    // This bound is kSaveTextVersion plus one and has to rise with it, or the reader would refuse
    // its own saves as newer.
    if (version >= 2) {
        throw FormatError("zvmode save: from a newer version (" + std::to_string(version) + ")");
    }
    if (version != kSaveTextVersion) {
        throw FormatError("zvmode save: unsupported version " + std::to_string(version));
    }
}

}  // namespace

GameState load_from_text(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line)) {
        throw FormatError("zvmode save: empty");
    }
    check_header(line);
    SaveReader reader;
    // Lines after "end" are not looked at, and running out of lines without it means the text was
    // cut off.
    while (std::getline(lines, line)) {
        bool more = true;
        try {
            more = reader.record(line);
        } catch (const BadLine&) {
            throw FormatError("zvmode save: bad line: " + line);
        }
        if (!more) {
            return reader.take();
        }
    }
    throw FormatError("zvmode save: truncated");
}

}  // namespace trov::game
