/*
 * Parses the ini text of a mod event into a `ModEventDef`. `EventReader` goes through the sections
 * in turn, clamping numbers and replacing unknown words with defaults, and some of these
 * corrections add a warning. Only then does `validation_error` decide whether the result is
 * usable: it needs at least one race, and each race needs a course.
 */
#include <algorithm>

#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "data/mod_files/mod_event_def.h"
#include "data/mod_files/mod_event_lineup.h"
#include "data/mod_files/mod_text.h"

namespace trov::data {
namespace {

constexpr std::size_t kMostPrizeCars = 4;
constexpr std::size_t kMostPoints = 32;
constexpr std::int32_t kMostPointsPerPlace = 999;
constexpr int kMostRaces = 10;
constexpr std::int32_t kMostLaps = 99;
constexpr std::int32_t kMostOpponents = 31;
constexpr std::int32_t kLastGridPlace = 32;

/// Reads one file's document into a definition, collecting warnings.
class EventReader {
public:
    EventReader(const IniDocument& document, std::vector<std::string>* warnings)
        : document_(document), warnings_(warnings) {}

    ModEventDef read(std::string_view id) {
        ModEventDef def;
        def.id = id;
        read_event(def);
        read_entry(def);
        def.opponents = parse_lineup(value("field", "opponents"));
        read_races(def);
        read_tunes(def);
        // This must follow `read_event`, which sets the title; an event without one is shown under
        // its id.
        if (def.title.empty()) {
            def.title = def.id;
        }
        return def;
    }

private:
    // Lookups go through here so that a remark behind a value is cut off before the value is
    // interpreted. The result is a copy that the caller owns.
    std::string value(std::string_view section, std::string_view key) const {
        return std::string(without_remark(document_.get_or(section, key)));
    }

    static std::optional<std::int32_t> number(std::string_view text) { return parse_int(text); }

    // Callers may pass no list, in which case warnings are dropped.
    void warn(std::string text) {
        if (warnings_) {
            warnings_->push_back(std::move(text));
        }
    }

    /// The index of the value in the table; an unknown word takes the first entry, with a warning
    /// that names the key's place and word.
    template <std::size_t N>
    int keyword(const std::string& value, const std::array<std::string_view, N>& table,
                std::string_view word, const std::string& place) {
        const std::string lower = to_lower(value);
        // An empty value means the default and draws no warning, unlike an unknown word. The
        // table's words must be lower case, because the value is lowered before the search.
        if (lower.empty()) {
            return 0;
        }
        const auto found = std::ranges::find(table, lower);
        if (found != table.end()) {
            return static_cast<int>(found - table.begin());
        }
        warn(place + ": unknown " + std::string(word) + " '" + value + "'");
        return 0;
    }

    void read_event(ModEventDef& def) {
        def.title = value("event", "title");
        def.description = value("event", "description");
        def.picture = value("event", "picture");
        def.icon = value("event", "icon");
        def.league = value("event", "league");
        def.base = value("event", "base");
        const std::string championship = to_lower(value("event", "championship"));
        // These four words, in any case, mean yes; everything else means no, without a warning.
        def.championship = championship == "1" || championship == "on" || championship == "yes" ||
                           championship == "true";
        read_prizes(def);
        def.bonus = std::max(number(value("event", "bonus")).value_or(0), 0);
        read_prize_cars(def);
        read_points(def);
    }

    void read_prizes(ModEventDef& def) {
        const std::string text = value("event", "prizes");
        if (text.empty()) {
            return;
        }
        const std::vector<std::string_view> pieces = split(text, ',');
        // Places beyond the list stay 0 and surplus pieces are ignored. A piece that is no number
        // still takes up its place: "5000, x, 1000" gives 5000, 0, 1000.
        for (std::size_t place = 0; place < def.prizes.size() && place < pieces.size(); ++place) {
            def.prizes[place] = std::max(number(trim(pieces[place])).value_or(0), 0);
        }
    }

    void read_prize_cars(ModEventDef& def) {
        // Held in a local because the pieces are views into it and must not outlive the string.
        const std::string text = value("event", "prize_cars");
        for (const std::string_view piece : split(text, ',')) {
            const std::vector<std::string_view> parts = split(trim(piece), ':');
            const std::string car(trim(parts[0]));
            if (car.empty()) {
                continue;
            }
            // Tested after empty pieces are skipped, so a trailing comma behind the fourth car
            // causes no warning.
            if (def.prize_cars.size() == kMostPrizeCars) {
                warn("[event] prize_cars: at most 4 cars, the rest left out");
                break;
            }
            const std::optional<std::int32_t> paint =
                parts.size() > 1 ? number(trim(parts[1])) : std::nullopt;
            def.prize_cars.push_back({car, paint.value_or(-1)});
        }
        // The single-car keys count only when the list gave no car; with both present, the list
        // wins.
        const std::string single = value("event", "prize_car");
        if (def.prize_cars.empty() && !single.empty()) {
            const std::optional<std::int32_t> paint = number(value("event", "prize_paint"));
            def.prize_cars.push_back({single, paint.value_or(-1)});
        }
    }

    void read_points(ModEventDef& def) {
        const std::string text_value = value("event", "points");
        for (const std::string_view piece : split(text_value, ',')) {
            const std::string_view text = trim(piece);
            // Empty pieces take up no place here, so "10,,6" gives 10 points to the first place
            // and 6 to the second.
            if (text.empty()) {
                continue;
            }
            if (def.points.size() == kMostPoints) {
                warn("[event] points: at most 32 places, the rest left out");
                break;
            }
            // 1200 becomes 999 and -5 becomes 0; text that is no number also counts as 0.
            def.points.push_back(std::clamp(number(text).value_or(0), 0, kMostPointsPerPlace));
        }
    }

    void read_entry(ModEventDef& def) {
        // The definition stores the index that `keyword` returns, so the order of words in these
        // tables is part of its meaning.
        def.license = keyword(value("entry", "license"), kLicenses, "licence", "[entry] license");
        def.drivetrain =
            keyword(value("entry", "drivetrain"), kDrives, "drivetrain", "[entry] drivetrain");
        def.aspiration =
            keyword(value("entry", "aspiration"), kAspirations, "aspiration", "[entry] aspiration");
        def.cars = keyword(value("entry", "cars"), kClasses, "car type", "[entry] cars");
        const std::string allowed = value("entry", "allowed");
        for (const std::string_view piece : split(allowed, ',')) {
            if (const std::string_view car = trim(piece); !car.empty()) {
                def.allowed.emplace_back(car);
            }
        }
    }

    void read_races(ModEventDef& def) {
        for (int number = 1; number <= kMostRaces; ++number) {
            const std::string section = "race" + std::to_string(number);
            // Numbering must have no gaps: with [race1] and [race3] only the first is read. A
            // section past the tenth race is not looked at.
            if (document_.find(section) == nullptr) {
                break;
            }
            def.races.push_back(read_race(section));
        }
    }

    ModEventRace read_race(const std::string& section) {
        const std::string place = "[" + section + "]";
        ModEventRace race;
        race.course = value(section, "course");
        // Missing or unreadable laps give 3, while a number outside the range goes to the nearest
        // limit: 0 gives 1 and 150 gives 99.
        race.laps = std::clamp(number(value(section, "laps")).value_or(3), 1, kMostLaps);
        race.opponents = parse_lineup(value(section, "opponents"));
        race.cars = std::clamp(number(value(section, "cars")).value_or(0), 0, kMostOpponents);
        // The table starts with "league", so taking 1 away makes that word, an empty value or an
        // unknown one -1, and "hard" at index 3 becomes 2. Start, tire wear and catch-up are
        // shifted the same way.
        race.skill = keyword(value(section, "skill"), kSkills, "skill", place + " skill") - 1;
        race.start = keyword(value(section, "start"), kStarts, "start", place + " start") - 1;
        race.tire_wear =
            keyword(value(section, "tire_wear"), kWears, "tire wear", place + " tire_wear") - 1;
        race.catch_up =
            keyword(value(section, "catch_up"), kCatchUps, "catch-up", place + " catch_up") - 1;
        static constexpr std::array<std::string_view, 2> kGrids = {"drawn", "listed"};
        // This table has no "league" entry, so its index is stored unshifted.
        race.grid = keyword(value(section, "grid"), kGrids, "grid", place + " grid");
        race.place = grid_place(value(section, "place"), place);
        return race;
    }

    // Gives 0 for last, or a place from 1 to 32. "40" becomes 32 without a warning, whereas "0" or
    // a word other than "last" warns and counts as last.
    std::int32_t grid_place(const std::string& text, const std::string& place) {
        if (text.empty() || to_lower(text) == "last") {
            return 0;
        }
        const std::optional<std::int32_t> grid_place = number(text);
        if (grid_place && *grid_place >= 1) {
            return std::min(*grid_place, kLastGridPlace);
        }
        warn(place + " place: last or a place from 1 (pole), not '" + text + "'");
        return 0;
    }

    void read_tunes(ModEventDef& def) {
        // Tune sections carry names of the mod's choosing, so the whole document is walked instead
        // of looking up known sections. The tunes keep the order of the file.
        for (const IniDocument::Section& section : document_.sections) {
            if (!section.name.starts_with("tune:")) {
                continue;
            }
            ModEventTune tune;
            // Drops the five characters of "tune:", leaving the name that lineups refer to.
            tune.name = section.name.substr(5);
            tune.car = value(section.name, "car");
            const std::string parts = value(section.name, "parts");
            for (const std::string_view piece : split(parts, ',')) {
                if (const std::string_view part = trim(piece); !part.empty()) {
                    tune.parts.emplace_back(part);
                }
            }
            // A tune without parts is accepted, but one lacking a name or a car is left out; the
            // event itself still loads.
            if (tune.name.empty() || tune.car.empty()) {
                warn("[" + section.name + "] needs a name and a car");
                continue;
            }
            def.tunes.push_back(std::move(tune));
        }
    }

    // Held by reference, so the document must outlive the reader.
    const IniDocument& document_;
    std::vector<std::string>* warnings_;
};

std::optional<std::string> validation_error(const ModEventDef& def) {
    if (def.races.empty()) {
        return "no races ([race1] with a course)";
    }
    for (std::size_t race = 0; race < def.races.size(); ++race) {
        if (def.races[race].course.empty()) {
            // The index counts from 0 and the sections from 1; as reading stops at the first gap,
            // adding 1 gives the section's real number.
            return "[race" + std::to_string(race + 1) + "] has no course";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ModEventDef> parse_mod_event(std::string_view text, std::string_view id,
                                           std::string* error, std::vector<std::string>* warnings) {
    const IniDocument document = IniDocument::parse(text);
    // Reading comes before validation, so `warnings` may hold entries even when the event is
    // rejected.
    ModEventDef def = EventReader(document, warnings).read(id);
    if (const std::optional<std::string> fault = validation_error(def)) {
        // `error` is written on failure only; after a success it keeps what the caller had in it.
        if (error) {
            *error = *fault;
        }
        return std::nullopt;
    }
    return def;
}

}  // namespace trov::data
