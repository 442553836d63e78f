#pragma once

// A colour word is 0x00BBGGRR. A paint key names the cars that share one set of paints: a disc
// car's model, or "mod:" and a mod car's label.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov {
class Vfs;
namespace data {
class CarDatabase;
struct ModCar;
}  // namespace data
}  // namespace trov

namespace trov::race {

constexpr const char* kCarColorsPath = "database/carcolor.db";
constexpr std::string_view kModPaintKeyPrefix = "mod:";
constexpr std::uint32_t kNoColorId = 0xFFFFFFFF;

/// The paints that each car comes in. A plain value.
struct CarColors {
    /// The colour ids of each paint key, filed under its `db::id_hash`.
    std::map<std::uint64_t, std::vector<std::uint32_t>> model_ids;
    std::map<std::uint32_t, std::uint32_t> rgb_of;
    /// For a mod car that has paints of its own but is drawn on another car's model: the colour
    /// ids of that model's paints, the ones its pictures are painted in. Filed as `model_ids`.
    std::map<std::uint64_t, std::vector<std::uint32_t>> drawn_ids;

    /// False when the table is missing, empty or damaged; what was read before a fault stays.
    bool load(const Vfs& vfs);
    bool parse(ByteSpan bytes);
    /// A mod car without paints that replaces a disc car keeps that car's.
    void add_mod_cars(const data::CarDatabase& database);

    /// Null for an unknown key.
    const std::vector<std::uint32_t>* ids(std::string_view key) const;
    /// Null unless the key's paints are drawn over another model's.
    const std::vector<std::uint32_t>* drawn_on(std::string_view key) const;
    /// 0 for an unknown id.
    std::uint32_t rgb(std::uint32_t id) const;
    /// Between a key's paint numbers and its colour ids; -1 and `kNoColorId` for none.
    std::int32_t index_of(std::string_view key, std::uint32_t id) const;
    std::uint32_t id_at(std::string_view key, std::int32_t index) const;
};

/// The colour id of a paint of the database's `car`th mod car.
constexpr std::uint32_t mod_paint_id(std::size_t car, std::int32_t paint) {
    return 0xF0000000u | static_cast<std::uint32_t>(car) << 12 | (paint & 0xFFF);
}

/// The key of a car, a variant or an arcade car: `model`, unless it stands on a mod car.
std::string paint_key(const data::CarDatabase& database, const std::string& label,
                      const std::string& model);
/// Null for any key but that of an installed mod car.
const data::ModCar* mod_car_of_key(const data::CarDatabase& database, std::string_view key);

}  // namespace trov::race
