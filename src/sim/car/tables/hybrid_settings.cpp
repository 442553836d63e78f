/*
 * Turns a 27-byte table into the hybrid drive's settings by scaling its bytes. The overload that
 * takes a program fetches that program's table and hands it to the one that converts. Some results
 * need others first: the two powers feed total_power, that feeds capacity, and capacity feeds both
 * levels, so the order of the assignments matters.
 */
#include "sim/car/tables/hybrid_settings.h"

#include "sim/car/arithmetic.h"
#include "sim/car/units.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {
namespace {

constexpr std::uint32_t kTableSize = 27;
constexpr Paired kHundredG{0x44750000, 0x4474FFFE};  // 980

}  // namespace

Hybrid hybrid_settings(std::span<const std::uint8_t> t, const Behaviour& behaviour) {
    Hybrid h;
    if (t.size() < kTableSize || !behaviour.vexlin(Rule::layout7_step)) {
        return h;
    }
    const auto percent = [&](int index) { return F(t[index]) / F(100); };
    // A byte of 50 becomes about 0.051, which times an acceleration of 9.8 gives back 0.5.
    const auto percent_per_g = [&](int index) { return F(t[index]) / kHundredG(behaviour); };

    h.enabled = 1;
    h.front_power = F(t[0]);
    h.rear_power = F(t[1]);
    h.front_drive_torque = F(10 * t[2]);
    h.rear_drive_torque = F(10 * t[3]);
    h.front_regen_torque = F(10 * t[4]);
    h.rear_regen_torque = F(10 * t[5]);
    h.front_torque_scale = F(t[6]) * kTenth(behaviour);
    // The front power counts twice: 30 in front and 40 at the rear make 100.
    const F total_power = doubled(h.front_power) + h.rear_power;
    h.capacity = F(t[7]) * total_power;
    h.front_regen_power = F(5 * t[8]);
    h.rear_regen_power = F(5 * t[9]);
    h.charge_rpm = F(t[10]) * F(100);
    h.charge_gain = F(t[11]) / F(100000);
    h.charge_share = percent(12);
    h.charge_power = F(t[13]);
    // The level is a percentage of the capacity: with a capacity of 400, a byte of 25 gives 100.
    h.level_low = (h.capacity * F(t[14])) / F(100);
    h.level_high = (h.capacity * F(t[15])) / F(100);
    h.front_share_base = F(t[16]) / h.front_power;
    h.assist_gear_low = t[17];
    h.assist_gear_high = t[18];
    h.assist_gear_min = t[19];
    h.front_split = percent(20);
    h.drive_lateral_actual = percent_per_g(21);
    h.drive_lateral_wanted = percent_per_g(22);
    h.drive_lateral_band = percent(23);
    h.regen_lateral_actual = percent_per_g(24);
    h.regen_lateral_wanted = percent_per_g(25);
    h.regen_lateral_band = percent(26);
    const bool fifty_hertz = behaviour.follows(Rule::layout7_step) == Program::vexlin4;
    // 5000 is 100 times the fifty ticks a second of Program::vexlin4; the other programs use 6000.
    h.flow_scale = F(fifty_hertz ? 5000 : 6000) / total_power;
    return h;
}

Hybrid hybrid_settings(const ProgramData& program) {
    constexpr auto kTable = ProgramData::Table::layout7_settings;
    if (!program.has(kTable)) {
        return {};
    }
    return hybrid_settings(program.at(kTable, 0, kTableSize), program.behaviour);
}

}  // namespace trov::sim::exact
