/*
 * Finds the event, drivers, courses and tyres for an arcade race. An entry or car code is matched
 * to a class entry, whose second label yields the event code for the difficulty; when no entry
 * matches, a code is built from the car's name. The event's record then supplies the driver
 * overrides. Course lists are narrowed by mode and licence, and tyre changes for a race are made
 * on a copy of the car's parts.
 */
#include "game/vexlin/vexlin_races.h"

#include <algorithm>
#include <array>

#include "core/text/strings.h"
#include "disc/db/id_hash.h"
#include "disc/release/units.h"
#include "game/vexlin/vexlin_cars.h"
#include "game/vexlin/vexlin_progress.h"
#include "menu/files/page_names.h"

namespace trov::game {
namespace {

using data::TableId;

constexpr std::array<const char*, 5> kClasses = {"CLASS_C", "CLASS_B", "CLASS_A", "CLASS_S",
                                                 "CLASS_DIRT"};
constexpr std::size_t kDriverRecord = 500;
// Long enough for the part id at 0, the car id in bytes 8 to 15 and the compound at 16.
constexpr std::size_t kTyreRecord = 24;
constexpr std::size_t kCarAt = 8;
constexpr std::size_t kCompoundAt = 16;
constexpr std::uint8_t kTwinCourse = 1;
constexpr std::uint8_t kDirtCourse = 2;
constexpr std::uint8_t kDirtCompound = 12;
constexpr std::uint8_t kGravelCompound = 11;
constexpr double kMetresPerMile = 1609.344;

/// The first entry of the classes, plain then British, that matches on one surface.
const ZvData::ArcadeCar* class_entry(const ZvData& data, const std::string& entry,
                                     const std::string& car, bool dirt) {
    // All plain classes are searched before any British one, so a car listed in both is found in
    // its plain class.
    for (const char* suffix : {"", "_UK"}) {
        for (const char* name : kClasses) {
            const auto found = data.arcade_cars.find(std::string(name) + suffix);
            if (found == data.arcade_cars.end()) {
                continue;
            }
            for (const ZvData::ArcadeCar& each : found->second) {
                // An entry without a second label has no race code to offer and is passed over.
                if (each.label2.empty() || vexlin_dirt_entry(each.label) != dirt) {
                    continue;
                }
                const auto variant =
                    std::ranges::find(data.variants, each.label, &data::CarVariant::label);
                // With nothing named, the first entry of the surface is taken. A given entry is
                // matched by label alone and the car is ignored; the car counts only when the
                // entry is empty.
                const bool any = entry.empty() && car.empty();
                const bool named = !entry.empty() && each.label == entry;
                const bool same_car = entry.empty() && !car.empty() &&
                                      variant != data.variants.end() && variant->car == car;
                if (any || named || same_car) {
                    return &each;
                }
            }
        }
    }
    return nullptr;
}

// Any mode other than the two named here uses the single race list.
std::string course_list_of(const std::string& mode) {
    if (mode == "time_attack") {
        return "TIME_ATTACK";
    }
    return mode == "two_player_battle" ? "TWO_PLAYER" : "SINGLE_RACE";
}

// The last course with the label decides; an unknown course gives 0.
std::uint8_t course_kind(const ZvData& data, const std::string& course) {
    std::uint8_t kind = 0;
    for (const data::Course& each : data.courses) {
        if (each.label == course) {
            kind = each.surface;
        }
    }
    return kind;
}

// Each axle takes the first record for this car with the wanted compound. An axle without one
// keeps its tyre, so front and rear can end up different.
void fit_compound(const ZvData& data, const std::string& code, std::uint8_t compound,
                  data::PartIds& parts) {
    const std::uint64_t car = db::id_hash(code);
    for (const TableId table : {TableId::front_tire, TableId::rear_tire}) {
        for (const ByteSpan record : data.table(table).records) {
            // The size test must stay first, as the reads after it rely on it.
            if (record.size() >= kTyreRecord && read_u64(record, kCarAt) == car &&
                record[kCompoundAt] == compound) {
                parts[data::slot_of(table)] = read_u64(record, 0);
                break;
            }
        }
    }
}

}  // namespace

std::string vexlin_car_race(const ZvData& data, const std::string& entry, const std::string& car,
                            int difficulty, bool dirt) {
    const int level = std::clamp(difficulty, 0, 2);
    // The wanted surface is tried first, then the other one. The first entry found settles the
    // answer: if its code has no event, the result is empty and no code is built from the name.
    for (const bool surface : {dirt, !dirt}) {
        if (const ZvData::ArcadeCar* found = class_entry(data, entry, car, surface)) {
            const std::string code = vexlin_race_code(found->label2, level);
            return data.event(code) ? code : std::string();
        }
    }
    const std::string base = !car.empty() ? car : vexlin_car_image(entry);
    if (base.empty()) {
        return {};
    }
    for (const bool surface : {dirt, !dirt}) {
        // For car "abc" on dirt at level 2 this tries "AD_abc_0003", then "A_abc_0003".
        const std::string code = vexlin_race_code((surface ? "AD_" : "A_") + base + "_0001", level);
        if (data.event(code)) {
            return code;
        }
    }
    return {};
}

std::optional<sim::exact::DriverOverrides> vexlin_cpu_driver(const ZvData& data,
                                                             const std::string& entry,
                                                             const std::string& car, int difficulty,
                                                             bool dirt) {
    const data::Event* event = data.event(vexlin_car_race(data, entry, car, difficulty, dirt));
    // A record shorter than 500 bytes is treated like a missing event, so the configuration is
    // read only from a full one.
    if (!event || event->record.size() < kDriverRecord) {
        return std::nullopt;
    }
    return sim::exact::driver_overrides(sim::exact::race_config(event->record));
}

void vexlin_arcade_entries(const ZvData& data, const VexlinState& state, const std::string& page,
                           const std::string& mode, std::vector<std::string>& entries) {
    if (page != menu::page::kSelectCourse) {
        return;
    }
    const auto found = data.arcade_courses.find(course_list_of(mode));
    // A mode with no courses empties the page instead of leaving the old entries.
    if (found == data.arcade_courses.end() || found->second.empty()) {
        entries.clear();
        return;
    }
    const VexlinRules& rules = data.vexlin_rules;
    std::vector<std::string> listed;
    for (const ZvData::ArcadeCourse& course : found->second) {
        // Only single races depend on the licence medal; the other modes list their courses
        // regardless.
        const bool closed =
            mode == "single_race" && !vexlin_course_open(state, rules.course_index(course.code));
        const bool offered = std::ranges::find(entries, course.code) != entries.end();
        // A course must also be among the entries passed in, and is listed once however often the
        // mode repeats it.
        if (!closed && offered && std::ranges::find(listed, course.code) == listed.end()) {
            listed.push_back(course.code);
        }
    }
    entries = std::move(listed);
}

std::vector<std::pair<std::string, std::string>> vexlin_course_parts(const ZvData& data,
                                                                     const std::string& course) {
    std::int32_t metres = 0;
    for (const auto& [name, courses] : data.arcade_courses) {
        for (const ZvData::ArcadeCourse& each : courses) {
            if (each.code == course) {
                // The search does not stop at a match, so the last list that holds the course sets
                // the length.
                metres = each.value;
            }
        }
    }
    std::string length = "----";
    if (metres != 0) {
        // The player's own unit wins, and the disc's is used when none is set. 5000 metres show as
        // "3.107miles" or "5000m"; 850 metres are padded to " 850m".
        const bool miles = speed_unit().value_or(data.units.miles);
        length = miles ? strprintf("%.3fmiles", metres / kMetresPerMile)
                       : strprintf("%4um", static_cast<unsigned>(metres));
    }
    return {{"total_length", ""}, {"length", length}};
}

std::string vexlin_entry_car(const ZvData& data, const std::string& image) {
    for (const auto& [name, cars] : data.arcade_cars) {
        for (const ZvData::ArcadeCar& each : cars) {
            if (each.image() != image) {
                continue;
            }
            const auto variant =
                std::ranges::find(data.variants, each.label, &data::CarVariant::label);
            // An entry whose label has no variant does not end the search; a later one with the
            // same picture may still give a car.
            if (variant != data.variants.end()) {
                return variant->car;
            }
        }
    }
    // With no entry to go by, the picture name itself may be a car code.
    return data.car(image) ? image : std::string();
}

data::PartIds vexlin_race_parts(const ZvMode& mode, const GarageCar& car, const std::string& course,
                                bool dirt) {
    // Working on a copy leaves the garage car on its own tyres after the race.
    data::PartIds parts = car.parts;
    const std::uint8_t kind = course_kind(*mode.data, course);
    if (kind == kDirtCourse) {
        fit_compound(*mode.data, car.code, kDirtCompound, parts);
    } else if (kind != kTwinCourse && dirt) {
        // A course of kind 1 keeps the car's tyres even when dirt is asked for. A kind 2 course
        // has already taken compound 12 above, whatever dirt says.
        fit_compound(*mode.data, car.code, kGravelCompound, parts);
    }
    return parts;
}

}  // namespace trov::game
