#pragma once

#include "game/data/zv_data.h"

// The career tables of a product configuration: prize sets, arcade courses and cars, attract
// demos and result codes. Malformed records are skipped; nothing here throws.

namespace trov::game {

namespace gcf_section {
constexpr std::uint32_t kAttract = 0;
constexpr std::uint32_t kResultCodes = 4;
constexpr std::uint32_t kArcadeCourses = 8;
constexpr std::uint32_t kValues = 10;
constexpr std::uint32_t kDemos = 12;
constexpr std::uint32_t kArcadeCars = 14;
constexpr std::uint32_t kPrizeSets = 15;
}  // namespace gcf_section

/// The end of a series key, which names every race whose code shares the rest with it.
constexpr std::string_view kSeriesSuffix = "_0000";

std::vector<PrizeSet> read_prize_sets(const Gcf& gcf);
std::map<std::string, std::vector<ZvData::ArcadeCourse>> read_arcade_courses(const Gcf& gcf);
std::map<std::string, std::vector<ZvData::ArcadeCar>> read_arcade_cars(const Gcf& gcf);
std::vector<ZvData::Demo> read_demos(const Gcf& gcf);
/// The names of the result-code entries in file order, and each one's value.
void read_result_codes(const Gcf& gcf, std::vector<std::string>& codes,
                       std::map<std::string, std::int32_t>& values);
/// A prize labelled with an arcade class, '#' and an index becomes that arcade car.
void resolve_arcade_prizes(std::vector<PrizeSet>& sets,
                           const std::map<std::string, std::vector<ZvData::ArcadeCar>>& cars);

/// A mod event's prize cars as a set, named by what earns it: a championship's title; the one
/// race of an event whose roulette turns on every win; else the whole series won, once.
PrizeSet mod_prize_set(const data::ModEvent& event);

}  // namespace trov::game
