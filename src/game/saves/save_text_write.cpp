/*
 * Turns a GameState into the save text that load_from_text reads. save_to_text drives one
 * SaveWriter through the sections in a fixed order, and the section methods append whole lines to
 * the shared stream. Keywords, order of values and number bases must match the reader's, since the
 * values on a line carry no names of their own. Strings go through esc because the reader expects
 * each as a single token, and floating-point values that are not finite become defaults or have
 * their row left out.
 */
#include <cmath>
#include <sstream>

#include "core/bytes/bytes.h"
#include "core/text/strings.h"
#include "game/saves/save_text.h"
#include "game/saves/save_tokens.h"

namespace trov::game {
namespace {

using save_text::esc;

/// The reader cannot take back a NaN or an infinity, so such a value is written as the default.
double finite_or(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

float finite_or(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

/// Writes records into one text, numbers with twelve significant digits.
class SaveWriter {
public:
    // The setting lasts for the life of the stream. The standard six digits would turn a distance
    // of 1234567.8 into 1.23457e+06.
    SaveWriter() { out_.precision(12); }

    std::string text() const { return out_.str(); }

    void header();
    void totals(const GameState& state);
    void car(const GarageCar& car);
    void wheels(const std::vector<std::string>& wheels);
    void setting_file(const SettingFile& file);
    void machine_records(const MachineRecords& records);
    void rankings(const std::map<std::string, std::vector<RankEntry>>& rankings);
    void progress(const GameState& state);
    void arcade(const GameState& state);
    void results(const GameState& state);
    void championship(const Championship& championship);
    void vexlin(const VexlinState& vexlin);

private:
    void parts(const char* keyword, const data::PartIds& parts);
    void settings(const char* keyword, const sim::CarSettings& settings);

    std::ostringstream out_;
};

void SaveWriter::header() {
    out_ << "TROV-ZVMODE " << kSaveTextVersion << '\n';
}

void SaveWriter::totals(const GameState& state) {
    out_ << "credits " << state.credits << '\n';
    out_ << "day " << state.day << '\n';
    out_ << "races " << state.races << '\n';
    out_ << "wins " << state.wins << '\n';
    out_ << "prize_money " << state.prize_money << '\n';
    out_ << "distance " << finite_or(state.distance, 0.0) << '\n';
    out_ << "next_serial " << state.next_serial << '\n';
    out_ << "trophies " << state.trophies << '\n';
    out_ << "prize_cars " << state.prize_cars << '\n';
    out_ << "rng " << state.rng << '\n';
    out_ << "ride " << state.ride << '\n';
}

void SaveWriter::parts(const char* keyword, const data::PartIds& parts) {
    out_ << keyword;
    for (const std::uint64_t id : parts) {
        // Hexadecimal without a prefix, as hex_id reads it: 255 becomes "ff".
        out_ << ' ' << strprintf("%llx", static_cast<unsigned long long>(id));
    }
    out_ << '\n';
}

void SaveWriter::settings(const char* keyword, const sim::CarSettings& settings) {
    out_ << keyword;
    for (const std::int32_t word : settings.words()) {
        out_ << ' ' << word;
    }
    out_ << '\n';
}

void SaveWriter::car(const GarageCar& car) {
    // A default condition supplies the fallbacks, so a value that is not finite is saved as that
    // of a new CarCondition.
    const CarCondition fresh;
    // The "car" line must come first, since the reader attaches the detail lines after it to the
    // latest car. Their leading space is for the eye; the reader skips it.
    out_ << "car " << car.serial << ' ' << esc(car.code) << ' ' << car.color << ' '
         << esc(car.wheel) << ' ' << esc(car.origin) << '\n';
    parts(" parts", car.parts);
    out_ << " owned " << save_text::owned_to_hex(car.owned) << '\n';
    settings(" settings", car.settings);
    out_ << " ref_final " << car.ref_final << '\n';
    const CarCondition& cond = car.condition;
    out_ << " cond " << finite_or(cond.distance, fresh.distance) << ' '
         << static_cast<double>(finite_or(cond.engine, fresh.engine)) << ' '
         << static_cast<double>(finite_or(cond.oil, fresh.oil)) << ' '
         << static_cast<double>(finite_or(cond.dirt, fresh.dirt)) << '\n';
}

void SaveWriter::wheels(const std::vector<std::string>& wheels) {
    for (const std::string& wheel : wheels) {
        out_ << "wheel " << esc(wheel) << '\n';
    }
}

void SaveWriter::setting_file(const SettingFile& file) {
    // As with cars, "setfile" opens the entry that the three lines after it fill.
    out_ << "setfile " << esc(file.code) << ' ' << file.day << ' ' << file.ref_final << '\n';
    parts(" sparts", file.parts);
    settings(" ssettings", file.settings);
    out_ << " sinfo " << file.saved_at << ' ' << file.power_ps << ' ' << esc(file.comment) << '\n';
}

void SaveWriter::machine_records(const MachineRecords& records) {
    const std::pair<const char*, std::pair<double, const std::string*>> kTests[] = {
        {"400", {records.time_400, &records.car_400}},
        {"1000", {records.time_1000, &records.car_1000}},
        {"max", {records.top_speed, &records.car_top_speed}},
    };
    for (const auto& [kind, record] : kTests) {
        // A record of zero or less counts as not set and gets no line.
        if (std::isfinite(record.first) && record.first > 0) {
            out_ << "mtest " << kind << ' ' << record.first << ' ' << esc(*record.second) << '\n';
        }
    }
}

void SaveWriter::rankings(const std::map<std::string, std::vector<RankEntry>>& rankings) {
    for (const auto& [key, entries] : rankings) {
        for (const RankEntry& entry : entries) {
            if (!std::isfinite(entry.time)) {
                continue;  // a row without a result is no row
            }
            // The optional tail of name, stamp and label is written in full. Rows keep their
            // order, as the reader appends them to the key's list. A day of -1 is printed as
            // 4294967295, which rank() casts back.
            out_ << "rank " << esc(key) << ' ' << entry.time << ' ' << esc(entry.car) << ' '
                 << static_cast<std::uint32_t>(entry.day) << ' ' << esc(entry.name) << ' '
                 << entry.stamp << ' ' << esc(entry.car_label) << '\n';
        }
    }
}

void SaveWriter::progress(const GameState& state) {
    // Leaving a value out is right only while it equals the default of a new GameState, which the
    // reader starts from.
    if (state.trophy_flags != 0) {
        out_ << "trophyflags " << state.trophy_flags << '\n';
    }
    out_ << "player " << esc(state.player) << '\n';
    if (!state.fcomment.empty()) {
        out_ << "fcomment " << esc(state.fcomment) << '\n';
    }
    if (!state.ps2_options.empty()) {
        out_ << "ps2opt " << to_hex(state.ps2_options) << '\n';
    }
}

void SaveWriter::arcade(const GameState& state) {
    std::uint32_t flags = 0;
    for (std::size_t i = 0; i < state.arcade_car_levels.size(); ++i) {
        // Level i becomes bit i, so levels 0 and 2 open give 5. One 32-bit word holds them, which
        // limits the array to 32 levels.
        flags |= state.arcade_car_levels[i] ? 1u << i : 0u;
    }
    out_ << "arcade " << state.arcade_level << ' ' << flags << ' ' << state.trophy_set << '\n';
    for (std::size_t i = 0; i < state.arcade_best.size(); ++i) {
        // An unset place gets no line, so the index is written with each place that is set.
        if (state.arcade_best[i] != kNoPlace) {
            out_ << "abest " << i << ' ' << state.arcade_best[i] << '\n';
        }
    }
    for (std::size_t k = 0; k < state.arcade_time_ranks.size(); ++k) {
        if (state.arcade_time_ranks[k] != kNoPlace) {
            out_ << "atrank " << k << ' ' << state.arcade_time_ranks[k] << '\n';
        }
    }
    if (state.short_ending_seen || state.long_ending_seen) {
        out_ << "endings " << int{state.short_ending_seen} << ' ' << int{state.long_ending_seen}
             << '\n';
    }
    if (state.vexlin_transfer) {
        out_ << "vexlintransfer 1\n";
    }
    if (state.expert != ExpertRules{}) {
        const ExpertRules& rules = state.expert;
        out_ << "expert " << rules.race_length << ' ' << rules.tire_wear << ' ' << rules.opponents
             << ' ' << int{rules.catch_up} << '\n';
    }
}

void SaveWriter::results(const GameState& state) {
    for (std::size_t i = 0; i < state.licenses.size(); ++i) {
        const LicenseResult& result = state.licenses[i];
        const double time = finite_or(result.time, -1.0);
        // Skipped only without both medal and time. A medal whose time is -1, as
        // apply_vexlin_transfer can leave it, is kept: slot 19 with bronze gives "license 2 3 2
        // -1".
        if (result.medal == -1 && time < 0) {
            continue;
        }
        out_ << "license " << i / 8 << ' ' << i % 8 << ' ' << result.medal << ' ' << time << '\n';
    }
    for (const auto& [code, place] : state.race_best) {
        out_ << "race " << esc(code) << ' ' << place << '\n';
    }
    for (const std::string& prize : state.prizes) {
        out_ << "prize " << esc(prize) << '\n';
    }
}

void SaveWriter::championship(const Championship& championship) {
    // Without a line the reader leaves the championship at its default, so one that is not running
    // is not saved.
    if (!championship.in_progress()) {
        return;
    }
    out_ << "champ " << esc(championship.series) << ' ' << championship.round << ' '
         << championship.rounds.size();
    for (const std::string& round : championship.rounds) {
        out_ << ' ' << esc(round);
    }
    out_ << ' ' << championship.opponent_cars.size();
    for (const std::string& car : championship.opponent_cars) {
        out_ << ' ' << esc(car);
    }
    // No count precedes the points. The reader takes one more than there are opponent cars, so the
    // list must have that length, or the values after it would be misread.
    for (const std::int32_t points : championship.points) {
        out_ << ' ' << points;
    }
    const std::size_t opponents = championship.opponent_cars.size();
    // A paint list of another length is left out whole; the reader would drop or cut it anyway. No
    // opponents means no list.
    if (opponents != 0 && championship.opponent_paints.size() == opponents) {
        for (const std::int32_t paint : championship.opponent_paints) {
            out_ << ' ' << paint;
        }
    }
    out_ << '\n';
}

void SaveWriter::vexlin(const VexlinState& vexlin) {
    for (const auto& [key, license] : vexlin.licenses) {
        out_ << "clicense " << key << ' ' << license.medal << ' ' << finite_or(license.time, -1.0)
             << '\n';
    }
    for (const auto& [key, place] : vexlin.places) {
        out_ << "cplace " << key.first << ' ' << key.second << ' ' << place << '\n';
    }
    for (const std::string& present : vexlin.presents) {
        out_ << "cpresent " << esc(present) << '\n';
    }
}

}  // namespace

std::string save_to_text(const GameState& state) {
    SaveWriter writer;
    writer.header();
    // Totals precede the cars, so the reader meets `ride` before the garage it indexes and checks
    // it in take().
    writer.totals(state);
    for (const GarageCar& car : state.garage) {
        writer.car(car);
    }
    writer.wheels(state.wheels);
    for (const SettingFile& file : state.setting_files) {
        writer.setting_file(file);
    }
    writer.machine_records(state.machine_records);
    writer.rankings(state.rankings);
    writer.progress(state);
    writer.arcade(state);
    writer.results(state);
    writer.championship(state.championship);
    writer.vexlin(state.vexlin);
    // The closing "end" lets the reader tell a whole save from a truncated one, so it must stay
    // the last line.
    return writer.text() + "end\n";
}

}  // namespace trov::game
