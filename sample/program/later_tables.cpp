#include "sample/program/later_tables.h"

#include <stdexcept>

#include "core/bytes/byte_writer.h"

namespace trov::sample {
namespace {

using Table = sim::exact::ProgramData::Table;

/// The cars that behave specially, each label in the field that gives it its kind.
Bytes special_labels() {
    ByteWriter labels;
    labels.fixed_string("vx_glider", 16);  // lowers itself with speed
    labels.fixed_string("", 16);
    labels.fixed_string("vx_pod", 16);
    labels.fixed_string("vx_wing", 16);
    labels.pad_to(128);
    return labels.take();
}

Bytes awd3_settings() {
    Bytes settings(20);
    settings[0] = 100;  // coupling gain, percent
    settings[1] = 20;   // capacity, tens of kgf m
    settings[2] = 1;    // free on the overrun
    settings[8] = 40;   // fades from 0.4 g
    settings[16] = 30;  // to 30 percent
    return settings;
}

Bytes special1_moods() {
    return {
        0, 120, 120, 60, 90,  90,  60, 240, 90,  90,  45, 0, 0, 0, 0, 0,  // ticks held
        0, 1,   2,   0,  255, 255, 1,  255, 255, 255, 0,  0, 0, 0, 0, 0,  // bobbing
        0, 1,   2,   3,  4,   4,   2,  5,   4,   5,   3,  0, 0, 0, 0, 0,  // face
    };
}

/// Hundredths of the ratio a second.
Bytes stepless_settings() {
    Bytes settings(16);
    settings[0] = 120;   // at full throttle
    settings[1] = 50;    // at none
    settings[12] = 200;  // towards a lower fixed ratio
    settings[13] = 250;  // towards a higher one
    return settings;
}

Bytes stop_zone_switches() {
    ByteWriter switches;
    switches.s16(300);               // where the zone starts, metres
    switches.u8(20);                 // its length
    switches.bytes(Bytes{1, 0, 0});  // the stability control's switches
    return switches.take();
}

Bytes flying_start_grid() {
    return {
        1,  2,  1,  2,  1,  2, 0, 0,  // each car's line
        14, 14, 14, 14, 14, 0, 0, 0,  // metres to the next car
        0,  0,  0,  0,  0,            // km/h faster than the last one
    };
}

Bytes layout7_settings() {
    return {
        15, 30,              // kW of each front motor and of the rear one
        8,  12, 6,  8,  20,  // drive and recovery torque limits, and the front ones' scale
        20, 3,  6,           // seconds of full power in the store; recovery power limits
        20, 30, 40, 15,      // the generator
        10, 90, 3,           // the level's range; the front command when empty
        2,  4,  1,  50,      // the assisted gears; the front's share
        30, 30, 5,           // left and right bias when driving
        20, 20, 5,           // and when recovering
    };
}

Bytes pod_messages() {
    ByteWriter messages;
    for (const std::uint32_t index : {16u, 17u}) {
        messages.u32(index);
        messages.u32(30);
    }
    return messages.take();
}

}  // namespace

Bytes later_table(Table table) {
    switch (table) {
    case Table::special_labels:
        return special_labels();
    case Table::awd3_settings:
        return awd3_settings();
    case Table::special1_moods:
        return special1_moods();
    case Table::stepless_settings:
        return stepless_settings();
    case Table::stop_zone_switches:
        return stop_zone_switches();
    case Table::kind7_ride:
        return {1, 20, 50, 100, 100, 25, 60, 140};  // sinks 25 mm between 60 and 140 km/h
    case Table::flying_start_grid:
        return flying_start_grid();
    case Table::layout7_settings:
        return layout7_settings();
    case Table::pod_messages:
        return pod_messages();
    default:
        throw std::invalid_argument("sample program: every release has this table");
    }
}

}  // namespace trov::sample
