/*
 * Keeps the best place reached on each counted single-race course at each difficulty, and derives
 * from those places which course levels and car levels are open. arcade_single_race takes a
 * result, stores it when it beats the old one and only then runs arcade_unlock_pass, which moves
 * the state's arcade level and car level flags forward. The queries read the same state without
 * changing it. Best places lie in one flat array, with one row per difficulty and as many columns
 * as counted courses, so reads and writes must agree on that width. Place 0 is a win throughout.
 */
#include "game/career/progress/arcade_progress.h"

#include <algorithm>
#include <cctype>

#include "data/database/records.h"

namespace trov::game {
namespace {

using data::TableId;

constexpr char kSingleRace[] = "SINGLE_RACE";
constexpr std::int32_t kMostCourses = 36;
constexpr std::int32_t kRows = 4;
// The last difficulty that counts towards opening levels. Row 3 is stored too, but wins there open
// nothing.
constexpr std::int32_t kHardest = 2;
constexpr std::int32_t kCarLevels = 12;
constexpr std::size_t kCarIdAt = 8;
constexpr std::size_t kShortestIdRecord = 16;
constexpr std::size_t kRegionAt = 247;
constexpr std::uint8_t kDirtCourse = 2;
// Difficulties 0 to 3 take bits 12 to 15 of the trophy set, so a win at difficulty 2 sets bit 14.
constexpr std::uint32_t kArcadeWinBit = 12;

const std::vector<ZvData::ArcadeCourse>* single_races(const ZvData& data) {
    const auto found = data.arcade_courses.find(kSingleRace);
    return found != data.arcade_courses.end() ? &found->second : nullptr;
}

/// Whether some of the first n courses have that level and every one of them passes.
template <typename Test>
bool level_passes(const ZvData& data, std::int32_t level, Test test) {
    const std::vector<ZvData::ArcadeCourse>* courses = single_races(data);
    // The count is 0 when the group is missing, so the loop never follows a null `courses`.
    const std::int32_t n = arcade_course_count(data);
    bool any = false;
    for (std::int32_t i = 0; i < n; ++i) {
        if ((*courses)[static_cast<std::size_t>(i)].level != level) {
            continue;
        }
        any = true;
        if (!test(i)) {
            return false;
        }
    }
    return any;
}

// Levels run from 1 to 12 and sit at index level - 1. Only a level that was still closed is
// reported, so a second call for it adds nothing to the outcome.
void open_car_level(GameState& state, ArcadeOutcome& outcome, std::int32_t level) {
    bool& open = state.arcade_car_levels[static_cast<std::size_t>(level - 1)];
    if (!open) {
        open = true;
        outcome.car_levels_opened.push_back(level);
    }
}

// Needs the single-race group to exist, which arcade_unlock_pass checks first. One call can open
// several levels in a row when the wins for them are already stored. It stops at a level with no
// counted course, because arcade_group_won fails there.
void open_course_levels(const ZvData& data, GameState& state, ArcadeOutcome& outcome) {
    const std::vector<ZvData::ArcadeCourse>& courses = *single_races(data);
    std::int32_t highest = 0;
    for (const ZvData::ArcadeCourse& course : courses) {
        highest = std::max(highest, course.level);
    }
    while (!courses.empty() && state.arcade_level <= highest) {
        const std::int32_t level = state.arcade_level;
        if (!arcade_group_won(data, state, level, 0)) {
            return;
        }
        ++state.arcade_level;
        ++outcome.levels_opened;
        // Winning the highest level still raises the arcade level by one, so later passes skip the
        // loop. With a highest level of 5 the state ends at 6.
        if (level == highest) {
            return;
        }
    }
}

// A record in either table holds the car's id in bytes 8 to 15, hence the 16-byte minimum. With no
// such record the hash of the label itself serves as the id.
std::uint64_t car_id_of(const ZvData& data, const std::string& label) {
    const std::uint64_t own = db::id_hash(label);
    for (const TableId table : {TableId::arcade_car, TableId::car_variant}) {
        const ByteSpan* record = data.record(table, own);
        if (record && record->size() >= kShortestIdRecord) {
            return read_u64(*record, kCarIdAt);
        }
    }
    return own;
}

std::string upper(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        // toupper is undefined for negative values other than EOF, so the character goes through
        // unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

}  // namespace

std::int32_t arcade_difficulty(std::string_view code) {
    if (code.size() < 2 || code.front() != 'A') {
        return -1;
    }
    switch (code[1]) {
    case 'E':
        return 0;
    case 'N':
        return 1;
    case 'H':
        return 2;
    case 'P':
        return 3;
    default:
        return -1;
    }
}

std::int32_t arcade_course_count(const ZvData& data) {
    const std::vector<ZvData::ArcadeCourse>* courses = single_races(data);
    return courses ? std::min(kMostCourses, static_cast<std::int32_t>(courses->size())) : 0;
}

std::int32_t arcade_course_index(const ZvData& data, const std::string& course) {
    const std::int32_t n = arcade_course_count(data);
    for (std::int32_t i = 0; i < n; ++i) {
        if ((*single_races(data))[static_cast<std::size_t>(i)].code == course) {
            return i;
        }
    }
    return -1;
}

// Looks through every group, not just the single races, and takes the first match.
std::int32_t arcade_course_level(const ZvData& data, const std::string& course) {
    for (const auto& [group, courses] : data.arcade_courses) {
        for (const ZvData::ArcadeCourse& each : courses) {
            if (each.code == course) {
                return each.level;
            }
        }
    }
    return -1;
}

bool arcade_course_dirt(const ZvData& data, const std::string& course) {
    const auto found = std::ranges::find(data.courses, course, &data::Course::label);
    return found != data.courses.end() && found->surface == kDirtCourse;
}

std::vector<std::string> arcade_course_codes(const ZvData& data, const GameState& state,
                                             const std::string& group) {
    std::vector<std::string> codes;
    const auto found = data.arcade_courses.find(group);
    if (found == data.arcade_courses.end()) {
        return codes;
    }
    // The whole group is considered here, without the cap that arcade_course_count sets.
    for (const ZvData::ArcadeCourse& course : found->second) {
        if (course.level <= state.arcade_level) {
            codes.push_back(course.code);
        }
    }
    return codes;
}

// Levels below 1 need no unlocking. Those above 12 are never open, and testing that first keeps
// the index inside the flags.
bool arcade_car_level_open(const GameState& state, std::int32_t level) {
    if (level < 1) {
        return true;
    }
    return level <= kCarLevels && state.arcade_car_levels[static_cast<std::size_t>(level - 1)];
}

// A car whose record is missing or ends before the region byte counts as hidden, so
// arcade_class_cars leaves it out.
bool arcade_car_region_hidden(const ZvData& data, const std::string& label) {
    const ByteSpan* car = data.record(TableId::car, car_id_of(data, label));
    if (!car || car->size() <= kRegionAt) {
        return true;
    }
    return !data::car_region_offered((*car)[kRegionAt], data.language);
}

std::vector<const ZvData::ArcadeCar*> arcade_class_cars(const ZvData& data, const GameState& state,
                                                        const std::string& car_class) {
    std::vector<const ZvData::ArcadeCar*> cars;
    const auto found = data.arcade_cars.find(upper(car_class));
    if (found == data.arcade_cars.end()) {
        return cars;
    }
    for (const ZvData::ArcadeCar& car : found->second) {
        const bool locked = car.level >= 1 && !arcade_car_level_open(state, car.level);
        if (!locked && !arcade_car_region_hidden(data, car.label)) {
            cars.push_back(&car);
        }
    }
    return cars;
}

// Answers kNoPlace outside the table, so callers may pass any row or course. With 36 courses, row
// 2 and course 5 read slot 2 * 36 + 5 = 77.
std::int32_t arcade_best(const ZvData& data, const GameState& state, std::int32_t row,
                         std::int32_t course) {
    const std::int32_t n = arcade_course_count(data);
    if (row < 0 || row >= kRows || course < 0 || course >= n) {
        return kNoPlace;
    }
    return state.arcade_best[static_cast<std::size_t>(row * n + course)];
}

// A win at a harder setting counts for the easier ones: difficulty 0 accepts rows 0, 1 and 2. A
// negative difficulty is treated as 0.
bool arcade_won_at_least(const ZvData& data, const GameState& state, std::int32_t course,
                         std::int32_t difficulty) {
    if (difficulty > kHardest || course < 0 || course >= arcade_course_count(data)) {
        return false;
    }
    for (std::int32_t row = std::max(difficulty, 0); row <= kHardest; ++row) {
        if (arcade_best(data, state, row, course) == 0) {
            return true;
        }
    }
    return false;
}

bool arcade_group_won(const ZvData& data, const GameState& state, std::int32_t level,
                      std::int32_t difficulty) {
    if (!single_races(data)) {
        return false;
    }
    return level_passes(data, level, [&](std::int32_t course) {
        return arcade_won_at_least(data, state, course, difficulty);
    });
}

// Only wins in this very row count, unlike in arcade_won_at_least.
bool arcade_all_won_at(const ZvData& data, const GameState& state, std::int32_t row) {
    const std::int32_t n = arcade_course_count(data);
    if (row > 3 || n == 0) {
        return false;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        if (arcade_best(data, state, row, i) != 0) {
            return false;
        }
    }
    return true;
}

ArcadeOutcome arcade_single_race(const ZvData& data, GameState& state, const std::string& code,
                                 const std::string& course, std::int32_t place) {
    ArcadeOutcome outcome;
    const std::int32_t difficulty = arcade_difficulty(code);
    const std::int32_t index = arcade_course_index(data, course);
    if (difficulty < 0 || place < 0 || index < 0) {
        return outcome;
    }
    outcome.recorded = true;
    if (place == 0) {
        // A repeated win adds a trophy again, while the set just keeps its bit for that
        // difficulty.
        ++state.trophies;
        state.trophy_set |= 1u << (kArcadeWinBit + static_cast<std::uint32_t>(difficulty));
    }
    const std::int32_t n = arcade_course_count(data);
    std::int32_t& best = state.arcade_best[static_cast<std::size_t>(difficulty * n + index)];
    // Levels depend on best places alone, so an equal or worse place has nothing to open and skips
    // the unlock pass.
    if (place < best) {
        best = place;
        outcome.improved = true;
        arcade_unlock_pass(data, state, outcome);
    }
    return outcome;
}

void arcade_unlock_pass(const ZvData& data, GameState& state, ArcadeOutcome& outcome) {
    if (!single_races(data)) {
        return;
    }
    open_course_levels(data, state, outcome);
    const auto won_in_row = [&](std::int32_t row) {
        return [&, row](std::int32_t course) { return arcade_best(data, state, row, course) == 0; };
    };
    // Each row is judged by itself: a level won partly in row 1 and partly in row 2 passes neither
    // test.
    for (std::int32_t v = 0; v < 6; ++v) {
        if (level_passes(data, v, won_in_row(1))) {
            open_car_level(state, outcome, v + 1);
        }
    }
    // Row 2 wins also grant what row 1 wins would. Course level 2 won here opens car level 9, and
    // car level 3 if it was still closed.
    for (std::int32_t v = 0; v < 6; ++v) {
        if (level_passes(data, v, won_in_row(2))) {
            open_car_level(state, outcome, v + 7);
            open_car_level(state, outcome, v + 1);
        }
    }
}

}  // namespace trov::game
