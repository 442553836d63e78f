/*
 * Holds the lineup's state and rules: reading and writing it, filling empty rows, and turning row
 * input into changes. Saved text passes through parse and set_place, which looks up the car's
 * index by its label and clamps the skill, so attach has to come before read for the cars to be
 * found. The stored count and place may exceed what is on show; shown, player_row and who derive
 * the visible grid from them on each call, and action steps from those visible values.
 */
#include "screens/race_setup/opponent_grid.h"

#include <algorithm>

#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/picker_car.h"

namespace trov {
namespace {

constexpr const char* kSkillNames[] = {"Easy", "Normal", "Hard", "Professional"};
constexpr const char* kVexlinSkillNames[] = {"Normal", "Professional", "Ace"};
constexpr const char* kLevelLetters = "ENHP";
constexpr std::size_t kDriverRecordSize = 500;

// A number outside the range is pulled to its nearest end: "40" gives 31 and "-3" gives 0.
int clamped_int(const IniDocument& ini, const std::string& section, const char* key,
                const char* fallback) {
    return std::clamp(leading_int(ini.get_or(section, key, fallback)), 0, OpponentGrid::kMaxCars);
}

std::string opponent_key(int n) {
    return "opponent" + std::to_string(n);
}

/// i modulo n for n above 0, never negative.
int wrap(int i, int n) {
    // The % operator keeps the sign of i, hence the second step: for i = -1 and n = 4 it goes -1,
    // then 3, then 3.
    return ((i % n) + n) % n;
}

}  // namespace

const char* OpponentGrid::skill_name(int level, bool vexlin) {
    level = std::max(level, 0);
    if (vexlin) {
        return kVexlinSkillNames[std::min(level, 2)];
    }
    return kSkillNames[std::min(level, 3)];
}

std::string OpponentGrid::skill_race(int level, bool dirt) {
    std::string code = "A";
    // Level 2 on dirt builds "AHAD0001". The clamp keeps the index inside the four letters.
    code += kLevelLetters[std::clamp(level, 0, 3)];
    code += dirt ? "AD" : "ST";
    return code + "0001";
}

std::optional<sim::exact::DriverOverrides> OpponentGrid::skill_driver(
    const data::CarDatabase& database, int level, bool dirt) {
    const data::Event* event = database.event(skill_race(level, dirt));
    // A missing event or a record shorter than 500 bytes gives no overrides, and race_config is
    // not called on it.
    if (event == nullptr || event->record.size() < kDriverRecordSize) {
        return std::nullopt;
    }
    return sim::exact::driver_overrides(sim::exact::race_config(event->record));
}

std::string OpponentGrid::ordinal(int n) {
    return trov::ordinal(n);
}

OpponentGrid::Car OpponentGrid::parse(const std::string& value) {
    Car car;
    const std::size_t first = value.find(':');
    // Without a colon, first is npos and substr takes the whole value as the label. "x:2:5" gives
    // label x, paint 2 and skill 3, as 5 is over the top level; "x:2" keeps the default skill 1.
    car.label = value.substr(0, first);
    if (first == std::string::npos) {
        return car;
    }
    car.paint = std::max(leading_int(std::string_view(value).substr(first + 1)), 0);
    const std::size_t second = value.find(':', first + 1);
    if (second != std::string::npos) {
        car.skill = std::clamp(leading_int(std::string_view(value).substr(second + 1)), 0, 3);
    }
    return car;
}

int OpponentGrid::place_in(const IniDocument& ini, const std::string& section) {
    return clamped_int(ini, section, "place", "31");
}

std::vector<std::string> OpponentGrid::labels(const IniDocument& ini, const std::string& section) {
    const int n = clamped_int(ini, section, "opponents", "0");
    std::vector<std::string> result;
    for (int i = 1; i <= n; ++i) {
        result.push_back(parse(ini.get_or(section, opponent_key(i))).label);
    }
    return result;
}

void OpponentGrid::attach(const std::vector<PickerCar>& car_list, PickerArt& picture_art,
                          CarPicker& car_picker, Lookup car_lookup) {
    cars_ = &car_list;
    art_ = &picture_art;
    picker_ = &car_picker;
    lookup_ = std::move(car_lookup);
}

int OpponentGrid::clamp_skill(int skill) const {
    return std::clamp(skill, 0, levels() - 1);
}

void OpponentGrid::set_vexlin_levels(bool on) {
    vexlin_levels = on;
    for (Car& row : rows) {
        // Going from four levels to three turns skill 3 into 2. Going back does not restore it.
        row.skill = clamp_skill(row.skill);
    }
}

int OpponentGrid::find(const std::string& label) const {
    return label.empty() || !lookup_ ? -1 : lookup_(label);
}

// The index must be valid and the cars attached, as neither is checked here. The arcade label
// comes first and the id stands in when it is empty.
std::string OpponentGrid::key_of(int car) const {
    const PickerCar& picker_car = (*cars_)[static_cast<std::size_t>(car)];
    return picker_car.arcade_label.empty() ? picker_car.id : picker_car.arcade_label;
}

void OpponentGrid::read(const IniDocument& ini, const std::string& section) {
    count = clamped_int(ini, section, "opponents", "0");
    place = place_in(ini, section);
    // All 31 rows are read, not just the first count of them, so raising the count later brings
    // back the cars saved beyond it.
    for (int n = 1; n <= kMaxCars; ++n) {
        set_place(n - 1, parse(ini.get_or(section, opponent_key(n))));
    }
}

void OpponentGrid::write(IniDocument& ini, const std::string& section) const {
    ini.set(section, "opponents", std::to_string(count));
    ini.set(section, "place", std::to_string(place));
    for (int k = 0; k < kMaxCars; ++k) {
        const Car& row = rows[static_cast<std::size_t>(k)];
        if (row.index >= 0) {
            ini.set(section, opponent_key(k + 1),
                    strprintf("%s:%d:%d", row.label.c_str(), row.paint, row.skill));
        }
    }
}

void OpponentGrid::set_place(int row, Car car) {
    if (row < 0 || row >= kMaxCars) {
        return;
    }
    // The index that came with the car is replaced: the label alone decides which car the row
    // gets, and an unknown label leaves -1.
    car.index = find(car.label);
    car.skill = clamp_skill(car.skill);
    rows[static_cast<std::size_t>(row)] = std::move(car);
}

void OpponentGrid::set_car(int opponent, int car, int car_paint) {
    if (opponent < 0 || opponent >= kMaxCars || !cars_ || car < 0 ||
        car >= static_cast<int>(cars_->size())) {
        return;
    }
    // The row's skill stays as it was; just the car and its paint change.
    Car& row = rows[static_cast<std::size_t>(opponent)];
    row.index = car;
    row.label = key_of(car);
    row.paint = car_paint;
}

void OpponentGrid::fill(App& app, const std::vector<std::string>& car_labels, int player,
                        int wanted) {
    if (count <= 0) {
        // A count already chosen is left alone. Otherwise wanted is brought into range: with
        // min_count 1, 0 gives 1 and 40 gives 31.
        count = wanted < min_count ? min_count : std::min(wanted, kMaxCars);
    }
    const int car_count = cars_ ? static_cast<int>(cars_->size()) : 0;
    for (int i = 0; i < kMaxCars; ++i) {
        Car& row = rows[static_cast<std::size_t>(i)];
        if (row.index >= 0) {
            continue;
        }
        // Clears what is left of a label that matched no car, along with its paint and skill,
        // before new values go in.
        row = Car{};
        if (!car_labels.empty()) {
            // The labels repeat in turn: with 5 of them, row index 7 takes label 2. An empty list
            // must not get here, as the modulo would divide by zero.
            row.label = car_labels[static_cast<std::size_t>(i) % car_labels.size()];
        }
        row.index = find(row.label);
        row.skill = clamp_skill(1);
        if (row.index < 0 && player >= 0 && player < car_count) {
            row.label = key_of(player);
            row.index = find(row.label);
        }
        if (row.index >= 0) {
            // Spreads the paints over the rows, so that repeated cars can differ: row index 4 of a
            // car with 3 paints gets paint 1.
            row.paint = i % paint_count(app, row.index);
        }
    }
}

int OpponentGrid::paint_count(App& app, int car) const {
    if (!cars_ || !picker_ || car < 0 || car >= static_cast<int>(cars_->size())) {
        return 1;
    }
    const auto paints = picker_->paints(app, (*cars_)[static_cast<std::size_t>(car)]);
    // Never below 1, because fill divides by this count.
    return std::max(static_cast<int>(paints.size()), 1);
}

// Leaves the stored count untouched: a count of 20 under a limit of 5 shows 5, and shows 20 again
// once the limit allows it.
int OpponentGrid::shown() const {
    if (limit < 1) {
        return 0;
    }
    if (count < min_count) {
        return min_count;
    }
    return std::min(count, limit);
}

int OpponentGrid::player_row() const {
    // The grid starts at row 3. With 10 opponents on show, place 0 gives row 3 and place 31 gives
    // row 13, behind them all.
    return 3 + std::min(shown(), place);
}

int OpponentGrid::who(int row) const {
    if (row < 3) {
        return -1;
    }
    const int player = player_row();
    if (row == player) {
        return kPlayer;
    }
    // Rows after the player's move up by one to close the gap: with the player in row 5, row 4 is
    // position 1 and row 6 is position 2.
    const int p = row < player ? row - 3 : row - 4;
    const int n = shown();
    if (static_cast<int>(order.size()) == n && p < n) {
        return order[static_cast<std::size_t>(p)];
    }
    return p;
}

int OpponentGrid::action(int row, int dir, bool pick) {
    if (limit < 1 || locked || row < 0) {
        return -1;
    }
    // A dir of 0 counts as a step forward, which matters for the skill rows; count and place
    // ignore it.
    const int s = dir < 0 ? -1 : 1;
    const int n = shown();
    switch (row) {
    case 0:
        if (dir != 0) {
            const int range = limit - min_count + 1;
            // Wraps within min_count to limit: from 5 with a range of 1 to 5, one step right gives
            // 1 + wrap(5, 5) = 1.
            count = min_count + wrap(n - min_count + s, range);
        }
        return -1;
    case 1:
        if (dir != 0) {
            // There are n + 1 places, from 0 ahead of everyone to n behind everyone. Starting from
            // the visible place keeps a stored 31 from taking many steps before anything moves.
            place = wrap(std::min(n, place) + s, n + 1);
        }
        return -1;
    case 2: {
        // The first row's skill is the base, so a mixed lineup becomes uniform after one step.
        // Rows beyond the shown count change too.
        const int skill = wrap(rows[0].skill + s, levels());
        for (Car& each : rows) {
            each.skill = skill;
        }
        return -1;
    }
    default:
        break;
    }
    const int opponent = who(row);
    if (opponent == kPlayer) {
        return pick ? kPlayer : -1;
    }
    if (opponent < 0 || opponent >= kMaxCars) {
        return -1;
    }
    // With pick set, the skill stays and the caller gets the opponent whose car to choose; without
    // it, the same row steps that opponent's skill.
    if (pick) {
        return opponent;
    }
    Car& car = rows[static_cast<std::size_t>(opponent)];
    car.skill = wrap(car.skill + s, levels());
    return -1;
}

}  // namespace trov
