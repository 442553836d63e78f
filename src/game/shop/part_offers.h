#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace trov::data {
class CarDatabase;
struct Car;
}  // namespace trov::data

// Which part the database has for a car and a goods number, and which goods a car's stock parts
// are. Linear walks over one table each; any thread that may read the database.

namespace trov::game {

struct PartOffer {
    std::uint64_t id = 0;
    std::string name;
    /// The database's price; 0 for rear tyres, which come with the front set.
    std::int32_t price = 0;
};

/// The first part record of the goods' table made for `car` at the goods' level.
std::optional<PartOffer> find_part(const data::CarDatabase& database, const std::string& car,
                                   std::int32_t goods);
/// The goods number of the car's stock part in a slot; -1 for a slot without goods.
std::int32_t stock_goods(const data::CarDatabase& database, const data::Car& car,
                         std::int32_t slot);
/// The car's stock turbine kit is a turbo (and not the kit of a naturally aspirated car).
bool stock_turbo(const data::CarDatabase& database, const data::Car& car);

}  // namespace trov::game
