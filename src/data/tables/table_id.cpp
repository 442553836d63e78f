/*
 * Gives each table its name and tells which tables hold parts for sale. Both answers hang on the
 * order and the slots declared with TableId, so a new table must be entered in step with them.
 */
#include "data/tables/table_id.h"

namespace trov::data {

const char* table_name(TableId table) {
    // Indexed by the enum's value, so the order must match TableId.
    static constexpr const char* kNames[kTableCount] = {
        "brake",
        "brake_controller",
        "steer",
        "chassis",
        "lightweight",
        "racing_modify",
        "engine",
        "port_polish",
        "engine_balance",
        "displacement",
        "computer",
        "na_tune",
        "turbine_kit",
        "drivetrain",
        "flywheel",
        "clutch",
        "propeller_shaft",
        "gear",
        "suspension",
        "intercooler",
        "muffler",
        "lsd",
        "tcsc",
        "ascc",
        "wheel",
        "tire_size",
        "tire_force_vol",
        "tire_compound",
        "front_tire",
        "rear_tire",
        "car",
        "car_variant",
        "event",
        "regulation",
        "course",
        "arcade_car",
    };
    return index_of(table) < kTableCount ? kNames[index_of(table)] : "?";
}

bool is_part_table(TableId table) {
    // These tables have a slot in a car's part list but are not sold. For the others the slot
    // decides: tire_size has none, so slot_of gives kPartSlots and the answer is false.
    switch (table) {
    case TableId::steer:
    case TableId::chassis:
    case TableId::racing_modify:
    case TableId::engine:
    case TableId::tcsc:
    case TableId::ascc:
    case TableId::wheel:
        return false;
    default:
        return slot_of(table) < kPartSlots;
    }
}

}  // namespace trov::data
