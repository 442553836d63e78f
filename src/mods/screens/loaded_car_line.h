#pragma once

#include <string>

namespace trov::data {
struct CarSummary;
struct ModCar;
}  // namespace trov::data

namespace trov {

/// What a mod car became, for the mods page: maker and name, year, drive, power, weight and the
/// car it was built on, in at most 199 characters. A car's name that already begins with its
/// maker's, as the disc's own do, is not preceded by the maker again. Pure; any thread.
std::string loaded_car_line(const data::CarSummary& summary, const data::ModCar& car);

}  // namespace trov
