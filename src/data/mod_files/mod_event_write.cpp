/*
 * Writes a `ModEventDef` as ini text that the event reader accepts. `format_mod_event` hands one
 * `EventWriter` to the functions for the event, entry and race sections, which fill its document,
 * and serializes that at the end. Many optional settings are left out when they hold the value
 * that the reader assumes for a missing key. Some keys depend on whether the event is a
 * championship.
 */
#include <algorithm>

#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "data/mod_files/mod_event_def.h"
#include "data/mod_files/mod_event_lineup.h"
#include "data/mod_files/mod_text.h"

namespace trov::data {
namespace {

template <std::size_t N>
std::string_view clamped_key(const std::array<std::string_view, N>& table, int value) {
    // With four words, -1 gives the first and 9 gives the last, so the lookup stays inside the
    // table.
    return table[static_cast<std::size_t>(std::clamp(value, 0, static_cast<int>(N) - 1))];
}

template <typename Numbers>
std::string joined_numbers(const Numbers& numbers) {
    std::vector<std::string> texts;
    for (const auto number : numbers) {
        texts.push_back(std::to_string(number));
    }
    return join(texts, ", ");
}

/// Sets keys of a document. The reader cuts a value at a ";" or "#" after a blank, so such a
/// blank is dropped here: "Cup #1" is written "Cup#1" rather than read back as "Cup".
class EventWriter {
public:
    void put(std::string_view section, std::string_view key, std::string_view value) {
        document_.set(section, key, keep_remark_marks(value));
    }

    // For keys whose absence reads back as an empty value, so nothing is lost by leaving them out.
    void put_if_set(std::string_view section, std::string_view key, std::string_view value) {
        if (!value.empty()) {
            put(section, key, value);
        }
    }

    std::string text() const { return document_.serialize(); }

private:
    IniDocument document_;
};

std::string prize_cars_text(const std::vector<ModEventPrize>& prizes) {
    std::vector<std::string> entries;
    for (const ModEventPrize& prize : prizes) {
        // A paint below 0 is not written; the reader gives a car without a paint -1 again. Paint 0
        // is a real choice and is kept.
        entries.push_back(prize.paint >= 0 ? prize.car + ":" + std::to_string(prize.paint)
                                           : prize.car);
    }
    return join(entries, ", ");
}

void write_event(EventWriter& out, const ModEventDef& def) {
    out.put("event", "title", def.title);
    out.put_if_set("event", "description", def.description);
    out.put_if_set("event", "picture", def.picture);
    out.put_if_set("event", "icon", def.icon);
    out.put_if_set("event", "league", def.league);
    out.put_if_set("event", "base", def.base);
    out.put("event", "championship", def.championship ? "yes" : "no");
    out.put("event", "prizes", joined_numbers(def.prizes));
    // Bonus and points are written for championships only, so a single race that carries them
    // loses them in the text.
    if (def.championship) {
        out.put("event", "bonus", std::to_string(def.bonus));
    }
    out.put_if_set("event", "prize_cars", prize_cars_text(def.prize_cars));
    if (def.championship) {
        out.put_if_set("event", "points", joined_numbers(def.points));
    }
}

void write_entry(EventWriter& out, const ModEventDef& def) {
    out.put("entry", "license", license_key(def.license));
    out.put("entry", "drivetrain", drivetrain_key(def.drivetrain));
    out.put("entry", "aspiration", aspiration_key(def.aspiration));
    out.put("entry", "cars", car_class_key(def.cars));
    out.put_if_set("entry", "allowed", join(def.allowed, ", "));
}

// Callers check for -1 first, as a negative value would come out as "on" here.
std::string_view off_or_on(std::int32_t value) {
    return value == 0 ? "off" : "on";
}

void write_race(EventWriter& out, const ModEventDef& def, std::size_t index) {
    const ModEventRace& race = def.races[index];
    // Sections count from 1 without gaps, which the reader needs because it stops at the first
    // missing number.
    const std::string section = "race" + std::to_string(index + 1);
    out.put(section, "course", race.course);
    out.put(section, "laps", std::to_string(race.laps));
    // Adding 1 undoes the reader's shift: 2 becomes index 3, "hard". A negative skill is written
    // out as "league", while the three settings below are left out when negative, which reads back
    // as -1.
    out.put(section, "skill", race.skill < 0 ? kSkills[0] : clamped_key(kSkills, race.skill + 1));
    if (race.start >= 0) {
        out.put(section, "start", race.start == 0 ? "standing" : "rolling");
    }
    if (race.tire_wear >= 0) {
        out.put(section, "tire_wear", off_or_on(race.tire_wear));
    }
    if (race.catch_up >= 0) {
        out.put(section, "catch_up", off_or_on(race.catch_up));
    }
    // Grid, place and cars are written from 1 up, since 0 is what the reader gives when the key is
    // missing.
    if (race.grid >= 1) {
        out.put(section, "grid", "listed");
    }
    if (race.place >= 1) {
        out.put(section, "place", std::to_string(race.place));
    }
    if (race.cars >= 1) {
        out.put(section, "cars", std::to_string(race.cars));
    }
    // A championship's races are written without lineups of their own; the lineup in [field] is
    // still written for the event.
    if (!race.opponents.empty() && !def.championship) {
        out.put(section, "opponents", format_lineup(race.opponents));
    }
}

}  // namespace

std::string_view license_key(int value) {
    return clamped_key(kLicenses, value);
}

std::string_view drivetrain_key(int value) {
    return clamped_key(kDrives, value);
}

std::string_view aspiration_key(int value) {
    return clamped_key(kAspirations, value);
}

std::string_view car_class_key(int value) {
    return clamped_key(kClasses, value);
}

std::string format_mod_event(const ModEventDef& def) {
    EventWriter out;
    write_event(out, def);
    write_entry(out, def);
    // Written even when the lineup is empty, unlike a race's own opponents.
    out.put("field", "opponents", format_lineup(def.opponents));
    for (std::size_t race = 0; race < def.races.size(); ++race) {
        write_race(out, def, race);
    }
    for (const ModEventTune& tune : def.tunes) {
        // The prefix is what the reader recognises a tune by, and the name behind it must match
        // the one that lineups use after "tune:".
        const std::string section = "tune:" + tune.name;
        out.put(section, "car", tune.car);
        out.put(section, "parts", join(tune.parts, ", "));
    }
    return out.text();
}

}  // namespace trov::data
