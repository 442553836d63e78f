/*
 * Builds the rows that the replay theater shows, either from the replay files of a folder or from
 * the demonstrations on the disc. Each entry carries its texts as key and value pairs under fixed
 * keys, with dashes or empty text where a value is not known. The career's database supplies
 * course and car names and lets the power be computed; without it the names fall back to the
 * replay's own codes and only a recorded power is shown.
 */
#include "menu/career/races/theater_entries.h"

#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/demos/demo_paths.h"
#include "game/demos/demonstrations.h"
#include "game/demos/license_car.h"
#include "game/figures/power_figures.h"
#include "game/results/menu_time.h"
#include "race/replay/replay_storage.h"
#include "race/replay/replay_texts.h"
#include "sim/record/demo/demo_replay.h"
#include "sim/spec/car_spec.h"

namespace trov::game {
namespace {

using menu::flow::TheaterEntry;
using Rows = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kNoDate = "--/--/----";

/// Month, day and year from the replay's year/month/day.
std::string date_text(const race::ReplayEntry& entry) {
    const std::string date = race::replay_date(entry);
    // "2004/05/17" becomes "05/17/2004". A text of any other length cannot be cut at these
    // positions and gives the dashes.
    if (date.size() != 10) {
        return kNoDate;
    }
    return date.substr(5, 2) + "/" + date.substr(8, 2) + "/" + date.substr(0, 4);
}

std::string course_name(const data::CarDatabase* database, const std::string& code) {
    if (database) {
        for (const data::Course& course : database->courses) {
            // The search ends at the first course with this label; if its name is empty, the code
            // itself is shown, as for an unknown course.
            if (course.label == code) {
                if (!course.name.empty()) {
                    return course.name;
                }
                break;
            }
        }
    }
    return race::shown_replay_text(code);
}

std::string car_name(const data::CarDatabase* database, const std::string& text) {
    if (!database) {
        return race::shown_replay_text(text);
    }
    // The text may be a variant's label or a car's code, so a variant is first turned into its
    // car. A known car without a name shows its code, and an unknown one shows the text it came
    // with.
    const data::CarVariant* variant = database->variant(text);
    const std::string code = variant ? variant->car : text;
    const data::Car* car = database->car(code);
    if (!car) {
        return race::shown_replay_text(text);
    }
    return car->name.empty() ? code : car->name;
}

std::string power_text(float power_ps, const Vfs* vfs, const TheaterCareer& career) {
    // Zero is how the callers pass an unknown power; the negated test catches NaN as well.
    if (!(power_ps > 0)) {
        return "---";
    }
    // The career's units come first, then those usual for the disc's language, and the US ones
    // when there is no disc either.
    const Units units =
        career.units ? *career.units : language_units(vfs ? vfs->language() : text::Language::US);
    return std::to_string(display_power(power_ps, units)) + power_unit(units);
}

// Zero means that no spec could be built for the car, which power_text turns into dashes.
float built_power(const data::CarDatabase& database, const std::string& car) {
    const std::optional<sim::CarSpec> spec = sim::build_car_spec(database, car);
    return spec ? spec_power_ps(*spec, 1.0f) : 0.0f;
}

// Only the file's path, date and size are used, and nothing of the replay's content. The empty
// course_id leaves the entry without a course.
TheaterEntry too_old_entry(const race::ReplayEntry& replay) {
    TheaterEntry entry{TheaterEntry::replay, replay.path, true, false, {}};
    entry.info = {{"course", "-"},
                  {"car", "-"},
                  {"power", "-"},
                  {"time", "-"},
                  {"laps", "-"},
                  {"mode", "-"},
                  {"date", date_text(replay)},
                  {"size", race::replay_size_text(replay.size)},
                  {"comment", "Recorded with an older version"},
                  {"course_id", ""}};
    return entry;
}

TheaterEntry saved_entry(const race::ReplayEntry& file, const Vfs* vfs,
                         const TheaterCareer& career) {
    const race::Replay& replay = file.replay;
    const data::CarDatabase* database = career.database;
    std::string cars = car_name(database, replay.car);
    // A two-player replay names both cars, as "first / second"; the power shown is the first car's
    // alone.
    if (!replay.second_car.empty()) {
        cars += " / " + car_name(database, replay.second_car);
    }
    float power = replay.power_ps;
    // The recorded power is preferred; it is computed from the first car's spec only when the
    // replay has none and a database is there.
    if (!(power > 0) && database) {
        power = built_power(*database, replay.car);
    }
    // A negative total means that the replay has none, and the best lap is shown in its place.
    const double time = replay.total_time < 0 ? replay.best_lap : replay.total_time;
    TheaterEntry entry{TheaterEntry::replay, file.path, true, true, {}};
    // A lap count below 1 is shown as a dash, and course_id keeps the raw code beside the shown
    // name.
    entry.info = {{"course", course_name(database, replay.course)},
                  {"car", cars},
                  {"power", power_text(power, vfs, career)},
                  {"time", race::menu_time_text(time)},
                  {"laps", replay.laps < 1 ? "-" : std::to_string(replay.laps)},
                  {"mode", race::replay_kind_name(replay.kind)},
                  {"date", date_text(file)},
                  {"size", race::replay_size_text(file.size)},
                  {"comment", race::replay_display_name(file)},
                  {"course_id", replay.course}};
    return entry;
}

std::vector<TheaterEntry> saved_entries(const std::string& folder, const Vfs* vfs,
                                        const TheaterCareer& career) {
    std::vector<TheaterEntry> entries;
    for (const race::ReplayEntry& file : race::list_replay_entries(folder)) {
        entries.push_back(file.too_old ? too_old_entry(file) : saved_entry(file, vfs, career));
    }
    return entries;
}

/// Seconds that the demonstration ran, or -1 when its file does not read.
double demonstration_time(const std::string& code, const Vfs& vfs) {
    const auto exists = [&vfs](const std::string& path) { return vfs.exists(path); };
    // The path is chosen with the disc's language and a test of which files exist, which is why
    // the lookup is handed in.
    const std::optional<Bytes> bytes = vfs.read(demo_replay_path(code, vfs.language(), exists));
    if (!bytes) {
        return -1;
    }
    const std::optional<race::DemoReplay> demo = race::DemoReplay::parse(*bytes);
    // The file holds milliseconds: 83500 gives 83.5 seconds.
    return demo ? demo->time_ms / 1000.0 : -1;
}

/// The licence test's own car, or the event's first entry.
std::string demonstration_car(const std::string& code, const data::Event& event,
                              const data::CarDatabase& database, text::Language language) {
    // Checked before the licence test's branch too, so an event without entries has no car in
    // either case, and its car text stays empty.
    if (event.entries.empty()) {
        return {};
    }
    if (code.starts_with("L")) {
        return license_car(database, event, language).label;
    }
    return event.entries.front();
}

std::optional<TheaterEntry> demonstration_entry(const std::string& code, const Vfs& vfs,
                                                const TheaterCareer& career) {
    const data::CarDatabase* database = career.database;
    const data::Event* event = database ? database->event(code) : nullptr;
    // The demonstration must be on the disc. With a database its event must be known as well;
    // without one it is still listed, but with empty course and car texts.
    if (!vfs.exists("demo/" + code) || (database && !event)) {
        return std::nullopt;
    }
    const int kind =
        code.starts_with("L") ? TheaterEntry::licence_replay : TheaterEntry::best_replay;
    std::string car;
    float power = 0;
    if (event) {
        car = demonstration_car(code, *event, *database, vfs.language());
        // An empty car would only fail to build, so its power is set to zero directly and shown as
        // dashes.
        power = car.empty() ? 0.0f : built_power(*database, car);
    }
    TheaterEntry entry{kind, code, false, true, {}};
    // Unlike a saved replay there is no laps row, and the date and size are fixed dashes. The time
    // is passed on as -1 when the file did not read.
    entry.info = {{"course", event ? course_name(database, event->course) : ""},
                  {"car", car.empty() ? "" : car_name(database, car)},
                  {"power", power_text(power, &vfs, career)},
                  {"time", race::menu_time_text(demonstration_time(code, vfs))},
                  {"mode", demonstration_mode(code)},
                  {"date", kNoDate},
                  {"size", "----"},
                  {"comment", demonstration_file(code)},
                  {"course_id", event ? event->course : ""}};
    return entry;
}

std::vector<TheaterEntry> demonstration_entries(const Vfs* vfs, const TheaterCareer& career) {
    std::vector<TheaterEntry> entries;
    if (!vfs) {
        return entries;
    }
    for (const std::string& code : demonstration_codes()) {
        // Codes that give no entry are skipped, so the list can be shorter than the list of codes.
        if (std::optional<TheaterEntry> entry = demonstration_entry(code, *vfs, career)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

}  // namespace

std::vector<TheaterEntry> replay_theater_entries(int mode, const std::string& folder,
                                                 const Vfs* vfs, const TheaterCareer& career) {
    // Mode 0 lists the saved replays and any other value the demonstrations, which are empty
    // without a disc.
    return mode == 0 ? saved_entries(folder, vfs, career) : demonstration_entries(vfs, career);
}

}  // namespace trov::game
