#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/career/zv_mode.h"

// The Vexlin edition's cars: the entries of the arcade classes, some locked until a key opens
// them. A raced entry becomes a garage car owning every part the database has for it, which runs
// its normal or its custom set of parts. Main thread only.

namespace trov::game {

using VexlinEntry = std::pair<const ZvData::ArcadeCar*, std::int32_t>;

/// "CLASS_C", "CLASS_B", "CLASS_A", "CLASS_S", "CLASS_DIRT" for categories 0..4 (the British
/// class where the disc has one); empty for another number.
std::string vexlin_category_class(const ZvData& data, int category);
std::string vexlin_base_class(const std::string& name);
std::string vexlin_car_image(const std::string& label);
bool vexlin_dirt_entry(const std::string& label);
/// The car variant that an entry names, with or without a leading '_'; null for none.
const data::CarVariant* vexlin_variant(const data::CarDatabase& database, const std::string& label);
std::vector<VexlinEntry> vexlin_open_cars(const ZvData& data, const VexlinRules& rules,
                                          const VexlinState& state, const std::string& car_class,
                                          bool dirt);
const ZvData::ArcadeCar* vexlin_key_car(const ZvData& data, const VexlinRules::Key& key);

std::optional<GarageCar> vexlin_new_car(const ZvMode& mode, const std::string& label);
/// The entry's garage car, made the first time; null when there is none or the garage is full.
GarageCar* vexlin_garage_car(ZvMode& mode, const std::string& label, bool ride);
/// The variant labels of every entry with a known car, category by category; at most 200.
std::vector<std::string> vexlin_garage_entries(const ZvMode& mode);

bool vexlin_fit_normal(const ZvMode& mode, GarageCar& car);
bool vexlin_fit_custom(const ZvMode& mode, GarageCar& car);
bool vexlin_reset_custom(const ZvMode& mode, GarageCar& car);
bool vexlin_car_normal(const ZvMode& mode, const GarageCar& car);
bool vexlin_cvt(const ZvMode& mode, const GarageCar& car);
/// 0, 1 or 2 for the tyres the sliders show, -1 for any other.
int vexlin_tire_position(const ZvMode& mode, const GarageCar& car, bool rear);
bool vexlin_set_tire(const ZvMode& mode, GarageCar& car, bool rear, int position);

}  // namespace trov::game
