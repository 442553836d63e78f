/*
 * Converts custom races between sections of the configuration and two forms: CustomRace, which can
 * be edited and written back, and CustomSummary, which is for display only. Both take their lap
 * count through one helper, so the list and the setup page agree on it. CustomRaces holds
 * summaries that go stale when the document changes, until read() runs again. The functions in
 * custom_races find, number and delete the saved sections and keep no state.
 */
#include "screens/quick_race/catalogue/custom_races.h"

#include <algorithm>

#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "disc/disc_facts.h"
#include "game/titles/event_titles.h"
#include "screens/race_setup/opponent_grid.h"

namespace trov {
namespace {

// A missing key gives 3, and a stored number outside the range is pulled in, so "150" becomes 99
// and "0" becomes 1.
int stored_laps(const IniDocument& ini, const std::string& section) {
    return std::clamp(leading_int(ini.get_or(section, "laps", "3")), 1, 99);
}

}  // namespace

void CustomRace::read(const IniDocument& ini, const std::string& section,
                      const std::function<int(const std::string&)>& find_car) {
    course = ini.get_or(section, "course");
    laps = stored_laps(ini, section);
    // Without a car key the lookup is skipped and the index is -1, meaning no car.
    const std::optional<std::string> key = ini.get(section, "car");
    car = key ? find_car(*key) : -1;
    paint = std::max(leading_int(ini.get_or(section, "paint", "0")), 0);
    // Any text but "mt", a missing key included, means automatic.
    manual = ini.get_or(section, "gearbox") == "mt";
    catch_up = ini.is_on(section, "catch_up");
    fastest_first = ini.get_or(section, "grid_order") == "fastest";
}

// Writes the settings that read() takes back, but neither the race's name nor its opponents. The
// car goes in as a key because the index only has meaning within the screen's car list.
void CustomRace::write(IniDocument& ini, const std::string& section,
                       const std::string& car_key) const {
    ini.set(section, "course", course);
    ini.set(section, "laps", std::to_string(laps));
    ini.set(section, "car", car_key);
    ini.set(section, "paint", std::to_string(paint));
    ini.set(section, "gearbox", manual ? "mt" : "at");
    ini.set_on(section, "catch_up", catch_up);
    ini.set(section, "grid_order", fastest_first ? "fastest" : "listed");
}

// Replaces both parts at once. A reference obtained from saved_race() must not be kept across this
// call.
void CustomRaces::read(const IniDocument& ini, const Vfs* vfs) {
    current_ = custom_races::summary(ini, custom_races::kCurrent);
    saved_ = vfs ? custom_races::saved(ini, *vfs) : std::vector<CustomSummary>{};
}

namespace custom_races {

CustomSummary summary(const IniDocument& ini, const std::string& section) {
    CustomSummary result;
    result.section = section;
    result.name = game::ascii_form(ini.get_or(section, "name"));
    result.course = ini.get_or(section, "course");
    result.car = ini.get_or(section, "car");
    result.laps = stored_laps(ini, section);
    result.labels = OpponentGrid::labels(ini, section);
    // The number of opponents is also the last start slot, since 0 is pole: with 3 labels a stored
    // place of 5 becomes 3.
    result.place =
        std::min(OpponentGrid::place_in(ini, section), static_cast<int>(result.labels.size()));
    return result;
}

std::vector<CustomSummary> saved(const IniDocument& ini, const Vfs& vfs) {
    std::vector<CustomSummary> races;
    for (const IniDocument::Section& section : ini.sections) {
        if (!section.name.starts_with(kSavedPrefix)) {
            continue;
        }
        CustomSummary race = summary(ini, section.name);
        // The name is tested in its ASCII form, as the list would show it.
        if (!race.name.empty() && !course_file_path(vfs, race.course).empty()) {
            races.push_back(std::move(race));
        }
    }
    return races;
}

std::string section_for(const IniDocument& ini, const std::string& name) {
    int highest = 0;
    std::string target;
    const std::size_t prefix = std::string_view(kSavedPrefix).size();
    for (const IniDocument::Section& section : ini.sections) {
        if (!section.name.starts_with(kSavedPrefix)) {
            continue;
        }
        // Numbers are not reused from gaps: with sections ending in 1 and 4, a new name gets 5.
        // The first saved race gets 1.
        highest = std::max(highest, leading_int(std::string_view(section.name).substr(prefix)));
        // Compares the stored text, not the ASCII form that summaries carry.
        if (section.get("name") == name) {
            target = section.name;
        }
    }
    return target.empty() ? kSavedPrefix + std::to_string(highest + 1) : target;
}

// Matches the full section name without checking the prefix, so the section of the race being set
// up can be removed too.
bool remove(IniDocument& ini, const std::string& section) {
    const std::size_t before = ini.sections.size();
    std::erase_if(ini.sections,
                  [&](const IniDocument::Section& each) { return each.name == section; });
    return ini.sections.size() != before;
}

}  // namespace custom_races
}  // namespace trov
