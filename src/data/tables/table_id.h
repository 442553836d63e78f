#pragma once

#include <array>
#include <cstdint>

namespace trov::data {

/// The tables of the car database, in their usual archive order.
enum class TableId : int {
    brake,
    brake_controller,
    steer,
    chassis,
    lightweight,
    racing_modify,
    engine,
    port_polish,
    engine_balance,
    displacement,
    computer,
    na_tune,
    turbine_kit,
    drivetrain,
    flywheel,
    clutch,
    propeller_shaft,
    gear,
    suspension,
    intercooler,
    muffler,
    lsd,
    tcsc,
    ascc,
    wheel,
    tire_size,
    tire_force_vol,
    tire_compound,
    front_tire,
    rear_tire,
    car,
    car_variant,
    event,
    regulation,
    course,
    arcade_car,
};

constexpr std::size_t kTableCount = 36;
/// The tables before `car` describe pieces of cars.
constexpr std::size_t kPieceTableCount = 30;

constexpr std::size_t index_of(TableId table) {
    return static_cast<std::size_t>(table);
}

/// Also the table's name in mod files; "?" when out of range.
const char* table_name(TableId table);

/// Whether the table's records are things the tune shop sells, with a car, a stage and a price.
bool is_part_table(TableId table);

constexpr std::size_t kPartSlots = 27;

/// The table that each slot of a car's part list points into.
inline constexpr std::array<TableId, kPartSlots> kCarPartTables = {
    TableId::brake,
    TableId::brake_controller,
    TableId::steer,
    TableId::chassis,
    TableId::lightweight,
    TableId::racing_modify,
    TableId::engine,
    TableId::port_polish,
    TableId::engine_balance,
    TableId::displacement,
    TableId::computer,
    TableId::na_tune,
    TableId::turbine_kit,
    TableId::drivetrain,
    TableId::flywheel,
    TableId::clutch,
    TableId::propeller_shaft,
    TableId::lsd,
    TableId::gear,
    TableId::suspension,
    TableId::intercooler,
    TableId::muffler,
    TableId::front_tire,
    TableId::rear_tire,
    TableId::ascc,
    TableId::tcsc,
    TableId::wheel,
};

/// The part tables in the order a console car record lists its fitted parts, one 64-bit id each.
inline constexpr TableId kConsoleRecordParts[] = {
    TableId::brake,          TableId::brake_controller,
    TableId::chassis,        TableId::engine,
    TableId::drivetrain,     TableId::gear,
    TableId::suspension,     TableId::lsd,
    TableId::front_tire,     TableId::rear_tire,
    TableId::steer,          TableId::lightweight,
    TableId::racing_modify,  TableId::port_polish,
    TableId::engine_balance, TableId::displacement,
    TableId::computer,       TableId::na_tune,
    TableId::turbine_kit,    TableId::flywheel,
    TableId::clutch,         TableId::propeller_shaft,
    TableId::muffler,        TableId::intercooler,
    TableId::ascc,           TableId::tcsc,
};

/// A car's part list: record ids by slot, 0 where nothing is fitted.
using PartIds = std::array<std::uint64_t, kPartSlots>;

/// The table's slot in a part list; `kPartSlots` when it has none.
constexpr std::size_t slot_of(TableId table) {
    std::size_t slot = 0;
    while (slot < kPartSlots && kCarPartTables[slot] != table) {
        ++slot;
    }
    return slot;
}

/// The id that a part list holds for the table; 0 when the table has no slot.
constexpr std::uint64_t part_id(const PartIds& parts, TableId table) {
    const std::size_t slot = slot_of(table);
    return slot < kPartSlots ? parts[slot] : 0;
}

}  // namespace trov::data
