/*
 * Fills the creator's lists from the disc's car database, career data and menu file, and answers
 * the pages' lookups from them. load has to run first: base_for and index_versions dereference the
 * career pointer it sets, and the version index drops cars that load_cars left out. No disc, an
 * unreadable car database or an empty car or course list ends the load with a message; trouble
 * with the career data or the menu file is logged and the load goes on. Course room and car facts
 * are worked out on first request and kept.
 */
#include "screens/event_creator/events/creator_data.h"

#include <algorithm>

#include "app/app.h"
#include "core/bytes/bytes.h"
#include "core/log/log.h"
#include "course/grid/field_size.h"
#include "disc/disc_facts.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "game/online/car/online_car_build.h"
#include "game/titles/event_titles.h"
#include "menu/files/career_page_names.h"
#include "menu/files/mbl_file.h"
#include "menu/flow/menu_set.h"
#include "menu/mods/event_flow.h"
#include "screens/race_setup/course_room.h"

namespace trov::event_creator {
namespace {

// Records shorter than this are skipped, which keeps the prize and bonus reads, the last of them
// at byte 483, inside the record.
constexpr std::size_t kCapRecordSize = 504;
constexpr std::size_t kPrizeOffset = 468;  // six u16 place prizes, in hundreds of credits
constexpr std::size_t kBonusOffset = 482;  // the championship bonus, in hundreds
constexpr std::uint32_t kDefaultCap = 100000;
constexpr std::uint8_t kDirtCategory = 2;

// Little-endian: the bytes 0xF4 0x01 give 500. The caller must have checked the record's length.
std::uint32_t u16_at(ByteSpan record, std::size_t offset) {
    return static_cast<std::uint32_t>(record[offset]) |
           (static_cast<std::uint32_t>(record[offset + 1]) << 8);
}

bool career_event(const std::string& label) {
    return label.starts_with("D") || label.starts_with("E") || label.starts_with("G");
}

}  // namespace

std::string CreatorData::load(App& app) {
    if (!app.vfs) {
        return "No disc loaded";
    }
    if (!db.try_load(*app.vfs)) {
        log_message(LogLevel::warning, "Event creator: car database: %s",
                    db.player_error().c_str());
        return db.player_error();
    }
    // The pointer is set before the load is tried, so after a failed load the lookups still find a
    // catalog object to walk.
    career = std::make_shared<game::ZvData>();
    if (!career->load(menu::flow::vfs_reader(*app.vfs))) {
        log_message(LogLevel::warning, "Event creator: VI Vedu data: %s", career->error.c_str());
    }
    load_cars(app);
    load_courses(app);
    if (cars.empty() || courses.empty()) {
        return "This disc has no cars or courses to race";
    }
    load_leagues(app);
    load_caps();
    index_versions(app);
    return {};
}

void CreatorData::load_cars(App& app) {
    for (const data::Car& car : db.cars) {
        const std::string model = db.model_of(car);
        // A car whose model file is not on the disc is left out, so the other lookups treat it as
        // unknown.
        if (model.empty() || !app.vfs->exists("cars/day/" + model)) {
            continue;
        }
        const bool mod = db.mod_car(car.label) != nullptr;
        std::string name = game::ascii_form(car.name.empty() ? car.label : car.name);
        if (mod) {
            name += " (mod)";
        }
        cars.push_back({.id = car.label,
                        .name = std::move(name),
                        .model = model,
                        .mod = mod,
                        .maker = car.maker_name});
    }
    // Cached facts are stored by position in this list, so sorting again after facts has been
    // called would pair them with the wrong cars.
    std::ranges::sort(cars, {}, &PickerCar::name);
}

void CreatorData::load_courses(App& app) {
    for (const data::Course& course : db.courses) {
        // Courses that pass keep the database's order; unlike the cars they are not sorted.
        if (course.label.starts_with("L_") || course.name.empty() || course.name == "-" ||
            course_file_path(*app.vfs, course.label).empty()) {
            continue;
        }
        courses.push_back({course.label, game::ascii_form(course.name)});
    }
}

void CreatorData::load_leagues(App& app) {
    if (const auto bytes = app.vfs->read("menu/zv_mode.mbl")) {
        try {
            leagues = game::league_pages(menu::MblFile::parse(*bytes));
        } catch (const std::exception& e) {
            log_message(LogLevel::warning, "Event creator: menus: %s", e.what());
        }
    }
    // Added outside the try, so the list has an entry even when the menu file is absent or cannot
    // be parsed, and the fallback of league_on_disc is found in it.
    leagues.emplace_back(menu::page::kCustomLeague);
}

void CreatorData::load_caps() {
    for (const data::Event& event : db.events) {
        if (event.record.size() < kCapRecordSize || !career_event(event.label)) {
            continue;
        }
        // Each cap grows to the largest amount seen so far, over the six places and over the
        // events. A stored 500 counts as 50,000 credits.
        for (std::size_t place = 0; place < 6; ++place) {
            prize_cap = std::max(prize_cap, u16_at(event.record, kPrizeOffset + 2 * place) * 100);
        }
        bonus_cap = std::max(bonus_cap, u16_at(event.record, kBonusOffset) * 100);
    }
    // Zero means that no qualifying record held an amount, and the default then stands in.
    prize_cap = prize_cap == 0 ? kDefaultCap : prize_cap;
    bonus_cap = bonus_cap == 0 ? kDefaultCap : bonus_cap;
}

// Works in two passes: the first gives each fielded car label the title of a career series, the
// second hangs the matching variants on their cars as versions.
void CreatorData::index_versions(App& app) {
    game::MenuTitles titles = game::game_menu_titles(*app.vfs, app.language());
    // Has to come before the loop, which skips a series that has no title.
    game::add_mod_event_titles(titles, career->catalog, db);
    std::map<std::string, std::string> fielded;
    for (const game::RaceSeries& series : career->catalog.series) {
        const auto title = titles.find(series.page);
        if (title == titles.end() || series.events.empty() ||
            series.events.front().starts_with("X")) {
            continue;
        }
        for (const std::string& id : series.events) {
            if (const data::Event* event = db.event(id)) {
                for (const std::string& label : event->entries) {
                    // try_emplace keeps the first title, so a label fielded by two series is named
                    // after the one earlier in the catalog.
                    fielded.try_emplace(label, title->second);
                }
            }
        }
    }
    for (const data::CarVariant& variant : db.variants) {
        if (variant.label.empty() || variant.label.starts_with("X")) {
            continue;
        }
        const auto title = fielded.find(variant.label);
        // Only variants that a titled series fields, of a car in the list, become versions.
        if (title != fielded.end() && car_index(variant.car) >= 0) {
            car_versions[variant.car].push_back({variant.label, "As in " + title->second});
        }
    }
}

std::string CreatorData::car_name(const std::string& label) const {
    // An unknown label is returned as it is, so the page still has something to show.
    const int i = car_index(label);
    return i < 0 ? label : cars[static_cast<std::size_t>(i)].name;
}

std::string CreatorData::course_name(const std::string& course) const {
    for (const LobbyCourse& each : courses) {
        if (each.id == course) {
            return each.name;
        }
    }
    return course;
}

// An unknown course counts as not dirt. The loop runs to the end, so if a label occurs twice the
// last one decides.
bool CreatorData::dirt_course(const std::string& course) const {
    bool dirt = false;
    for (const data::Course& each : db.courses) {
        if (each.label == course) {
            dirt = each.surface == kDirtCategory;
        }
    }
    return dirt;
}

int CreatorData::course_room(App& app, const std::string& course) {
    // One call both looks the course up and adds it with 31 opponents; added is true on the first
    // request only, so the grid is read once for each course.
    const auto [entry, added] = field_sizes.try_emplace(course, kMaxOpponents);
    if (added && app.vfs) {
        // The qualifier is needed, since plain course_room would name this member function.
        entry->second = trov::course_room(course::course_field_size(*app.vfs, course));
    }
    return entry->second;
}

std::vector<Version> CreatorData::versions(const std::string& label) const {
    // Stock carries the car's own label as its id, so a car without career versions still has two
    // choices.
    std::vector<Version> list = {{label, "Stock"}};
    if (const auto found = car_versions.find(label); found != car_versions.end()) {
        list.insert(list.end(), found->second.begin(), found->second.end());
    }
    list.push_back({"", "Your tune"});
    return list;
}

std::string CreatorData::league_on_disc(const std::string& league) const {
    return std::ranges::find(leagues, league) != leagues.end() ? league : menu::page::kCustomLeague;
}

std::string CreatorData::base_for(const std::string& league, bool championship) const {
    if (league.size() < 2) {
        return {};  // a hand-edited league too short to name a series
    }
    // Drops the two-character prefix and the part after the next slash: "r/custom/custom" gives
    // "custom". Without a second slash the whole rest is kept.
    std::string name = league.substr(2);
    name = name.substr(0, name.find('/'));
    const game::RaceSeries* first = nullptr;
    for (const game::RaceSeries& series : career->catalog.series) {
        if (series.category != name || series.events.empty()) {
            continue;
        }
        // True when the series is of the wanted kind: a championship wants a filled champ, a
        // single race an empty one. If none matches, the first series of the category with events
        // serves instead.
        if (series.champ.empty() != championship) {
            return series.events.front();
        }
        if (first == nullptr) {
            first = &series;
        }
    }
    return first ? first->events.front() : std::string();
}

int CreatorData::car_index(const std::string& id) const {
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (cars[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index must be below the number of cars. The reference points into the cache and is valid
// until the cache is rebuilt for a list of another length.
const game::CarFacts& CreatorData::facts(std::size_t car) {
    if (facts_cache_.size() != cars.size()) {
        facts_cache_.assign(cars.size(), std::nullopt);
    }
    std::optional<game::CarFacts>& entry = facts_cache_[car];
    if (!entry) {
        entry =
            game::online_car_facts(db, career.get(), game::online_car_from_db(db, cars[car].id, 0));
    }
    return *entry;
}

int CreatorData::list_capacity() const {
    const auto& records = db.table(data::TableId::regulation).records;
    // The size is unsigned, so without this check a record under 8 bytes would wrap round to a
    // huge capacity. A record of 264 bytes gives (264 - 8) / 8 = 32.
    if (records.empty() || records.front().size() < 8) {
        return 0;
    }
    return static_cast<int>((records.front().size() - 8) / 8);
}

}  // namespace trov::event_creator
