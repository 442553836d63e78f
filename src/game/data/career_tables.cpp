/*
 * Turns sections of a parsed configuration into the career's tables, one reader for each section
 * used. Entries that hold records go through for_each_record, which passes on only offsets whose
 * 16 bytes lie inside the entry, so the readers take their fixed fields without testing again. A
 * section that is absent reads as an empty list. The arcade cars must be read before
 * resolve_arcade_prizes, which swaps references in the prize sets for the labels found there.
 */
#include "game/data/career_tables.h"

#include <algorithm>
#include <functional>

namespace trov::game {
namespace {

constexpr std::size_t kRecordSize = 16;
constexpr std::size_t kCountAt = 4;
constexpr std::size_t kTableAt = 8;

/// Each 16-byte record of a table entry, with its offset in the entry. The walk stops at the
/// first table slot past the entry's end and skips records that do not fit.
void for_each_record(const Gcf::Entry& entry,
                     const std::function<void(std::size_t record)>& visit) {
    // The count ends at byte 8, so past this test its optional holds a value. The table offset
    // needs 12 bytes; a shorter entry has no room for a record, and nothing is visited.
    if (entry.size < 8) {
        return;
    }
    const std::uint32_t count = *entry.u32_at(kCountAt);
    const std::uint32_t table = entry.size >= 12 ? *entry.u32_at(kTableAt) : 0;
    // The counter has 64 bits so that 4 * i cannot wrap for a huge count; the first slot outside
    // the entry ends the loop long before that.
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::optional<std::uint32_t> slot = entry.u32_at(table + 4 * i);
        if (!slot) {
            return;
        }
        // Slots count from the entry's start. In an entry of 64 bytes, 48 is the last offset
        // accepted.
        if (static_cast<std::int32_t>(*slot) < 0 || *slot + kRecordSize > entry.size) {
            continue;
        }
        visit(*slot);
    }
}

std::uint32_t word(const Gcf::Entry& entry, std::size_t at) {
    return entry.u32_at(at).value_or(0);
}

std::int16_t half(const Gcf::Entry& entry, std::size_t at) {
    // The cast keeps the sign: 0xFFFF reads as -1.
    return static_cast<std::int16_t>(read_u16(entry.bytes(), at));
}

/// A string whose offset, stored at `at`, counts from the record's start.
std::string record_string(const Gcf::Entry& entry, std::size_t record, std::size_t at) {
    // A record at 32 whose word is 40 has its string at 72 in the entry; an offset past the end
    // gives an empty string.
    return entry.str_at(record + word(entry, at));
}

const std::vector<Gcf::Entry>& entries_of(const Gcf& gcf, std::uint32_t id) {
    // The static empty list gives the returned reference something that outlives the call.
    static const std::vector<Gcf::Entry> kNone;
    const Gcf::Section* section = gcf.section(id);
    return section ? section->entries : kNone;
}

bool all_digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<PrizeSet> read_prize_sets(const Gcf& gcf) {
    std::vector<PrizeSet> sets;
    for (const Gcf::Entry& entry : entries_of(gcf, gcf_section::kPrizeSets)) {
        PrizeSet set{entry.name, {}};
        for_each_record(entry, [&](std::size_t at) {
            PrizeCar car;
            car.id = static_cast<std::int32_t>(word(entry, at));
            car.label = record_string(entry, at, at + 4);
            car.color = static_cast<std::int32_t>(word(entry, at + 8));
            car.weight = static_cast<std::int32_t>(word(entry, at + 12));
            set.cars.push_back(std::move(car));
        });
        sets.push_back(std::move(set));
    }
    return sets;
}

std::map<std::string, std::vector<ZvData::ArcadeCourse>> read_arcade_courses(const Gcf& gcf) {
    std::map<std::string, std::vector<ZvData::ArcadeCourse>> groups;
    for (const Gcf::Entry& entry : entries_of(gcf, gcf_section::kArcadeCourses)) {
        // Entries of the same name add to one group in file order, and an entry without usable
        // records still creates its group.
        std::vector<ZvData::ArcadeCourse>& courses = groups[entry.name];
        for_each_record(entry, [&](std::size_t at) {
            courses.push_back({record_string(entry, at, at), half(entry, at + 6),
                               static_cast<std::int32_t>(word(entry, at + 8))});
        });
    }
    return groups;
}

std::map<std::string, std::vector<ZvData::ArcadeCar>> read_arcade_cars(const Gcf& gcf) {
    std::map<std::string, std::vector<ZvData::ArcadeCar>> classes;
    for (const Gcf::Entry& entry : entries_of(gcf, gcf_section::kArcadeCars)) {
        std::vector<ZvData::ArcadeCar>& cars = classes[entry.name];
        for_each_record(entry, [&](std::size_t at) {
            ZvData::ArcadeCar car;
            car.label = record_string(entry, at, at);
            car.label2 = record_string(entry, at, at + 4);
            // Only the exact value 1 sets the flag; other non-zero values leave it off.
            car.flag = half(entry, at + 8) == 1;
            car.level = half(entry, at + 10);
            car.value = read_f32(entry.bytes(), at + 12);
            cars.push_back(std::move(car));
        });
    }
    return classes;
}

std::vector<ZvData::Demo> read_demos(const Gcf& gcf) {
    std::vector<ZvData::Demo> demos;
    for (const Gcf::Entry& entry : entries_of(gcf, gcf_section::kDemos)) {
        ZvData::Demo demo;
        demo.code = entry.name;
        demo.course = entry.str_at(entry.size >= 8 ? word(entry, 4) : 0);
        const std::uint32_t car = entry.size >= 12 ? word(entry, 8) : 0;
        // Offset 0 means no car. Without this test the entry's first bytes would be read as its
        // label.
        demo.car = car != 0 ? entry.str_at(car) : std::string();
        demo.level = entry.size >= 20 ? static_cast<std::int32_t>(word(entry, 16)) : 0;
        demos.push_back(std::move(demo));
    }
    return demos;
}

void read_result_codes(const Gcf& gcf, std::vector<std::string>& codes,
                       std::map<std::string, std::int32_t>& values) {
    // Both outputs are replaced, not extended. A name that occurs twice stays twice in the list,
    // while the map keeps its last value.
    codes.clear();
    values.clear();
    for (const Gcf::Entry& entry : entries_of(gcf, gcf_section::kResultCodes)) {
        codes.push_back(entry.name);
        values[entry.name] = entry.size >= 8 ? static_cast<std::int32_t>(word(entry, 4)) : 0;
    }
}

void resolve_arcade_prizes(std::vector<PrizeSet>& sets,
                           const std::map<std::string, std::vector<ZvData::ArcadeCar>>& cars) {
    for (PrizeSet& set : sets) {
        for (PrizeCar& car : set.cars) {
            const std::size_t hash = car.label.find('#');
            // "abc#3" splits into "abc" and "3". A label without '#', or with nothing after it,
            // stays as it is, and so does one that fails a later test.
            if (hash == std::string::npos || hash + 1 >= car.label.size()) {
                continue;
            }
            const std::string group = car.label.substr(0, hash);
            const std::string number = car.label.substr(hash + 1);
            const auto found = cars.find(group);
            // With digits only and at most nine of them, stoul cannot throw and the index fits 32
            // signed bits.
            if (!all_digits(number) || number.size() > 9 || found == cars.end()) {
                continue;
            }
            const std::size_t index = std::stoul(number);
            if (index >= found->second.size()) {
                continue;
            }
            // Group and index are kept in their own fields because the label that held them is
            // overwritten here.
            car.arcade_group = group;
            car.arcade_index = static_cast<std::int32_t>(index);
            car.label = found->second[index].label;
        }
    }
}

PrizeSet mod_prize_set(const data::ModEvent& event) {
    PrizeSet set;
    if (!event.championship_id.empty()) {
        set.name = event.championship_id;
    } else if (event.prize_cars.size() >= 2 && event.race_ids.size() == 1) {
        set.name = event.race_ids.front();
    } else {
        // An event of series "abc" with several races gets the name "abc_0000", the form that
        // is_series_key recognises.
        set.name = event.series + std::string(kSeriesSuffix);
    }
    for (const data::ModEventPrize& prize : event.prize_cars) {
        // Each car gets the same weight, so none is favoured over another.
        set.cars.push_back({.id = -1, .label = prize.car, .color = prize.paint, .weight = 1});
    }
    return set;
}

}  // namespace trov::game
