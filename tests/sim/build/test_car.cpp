/*
 * Lays out a small car as raw database records and runs it through the real build. The constructor
 * fills the tables by way of put(), which keeps its own copy of each record, hands the whole of it
 * to the database and fits it in the equipment. Tests may call put() again to change single bytes,
 * then use spec(), block() or params() to build from the current state.
 */
#include "tests/sim/build/test_car.h"

#include <bit>

#include "sample/program/program.h"

namespace trov::test {

using data::TableId;
using namespace sim::exact;

// Every record carries this id in byte 0, the equipment names it as fitted, and the tyre links
// hold it, so the three must agree for a lookup to succeed.
constexpr int kRecordId = 1;

ProgramData sample_program_data(sim::Program release) {
    const sample::SampleProgram program = sample::make_program(release);
    return ProgramData::load(program.image, program.base, program.base);
}

// The helpers write to separate tables, so their order does not matter.
TestCar::TestCar() {
    put_body();
    put_powertrain();
    put_suspension();
    put_tires();
    put(TableId::brake, 17, {15, 9, 12});
    put(TableId::steer, 17, {35, 0, 40, 80, 120, 180, 255, 175, 120, 80, 50, 40, 30});
}

void TestCar::put_body() {
    put(TableId::chassis, 16, {55});
    put_words(TableId::chassis, 20, {4200, 1300, 2500, 1080});
    put(TableId::chassis, 28, {18, 200});
    // Floats go in as two words, low half first: 1300.0f is 0x44A28000, written as 0x8000 and then
    // 0x44A2.
    for (const auto& [offset, value] : {std::pair{40, 1700.9f}, {44, 1300.0f}, {68, 2.0f}}) {
        put_words(TableId::racing_modify, offset,
                  {std::bit_cast<int>(value) & 0xFFFF, std::bit_cast<int>(value) >> 16});
    }
    put_words(TableId::racing_modify, 48, {1000, 1480, 1460});
    put(TableId::racing_modify, 56, {100, 33});
    equipment.aero_f = 10;
    equipment.aero_r = 20;
}

void TestCar::put_powertrain() {
    put_words(TableId::engine, 24, {1200, 1800, 2000, 1800});
    put(TableId::engine, 66, {100, 100, 80, 72, 70, 10, 30, 50, 70});
    put(TableId::engine, 87, {4});
    put_words(TableId::drivetrain, 22, {40, 90, 100, 0, 5, 150});
    put(TableId::gear, 17, {5});
    put(TableId::lsd, 27, {'t'});
    // The gear record says five gears, so 700 and 600 must not reach the block: entry 5, the 850,
    // is followed there by 0xFFFF.
    equipment.gear_ratio = {3200, 3300, 2000, 1400, 1050, 850, 700, 600};
    equipment.final_ratio = 4000;
    equipment.lsd_init_r = 10;
    equipment.lsd_accl_r = 40;
}

void TestCar::put_suspension() {
    put(TableId::suspension, 29, {80, 80, 90, 90});
    for (const std::size_t axle : {43, 57}) {
        // The first half is bound and the second rebound. Each gives its number of levels, then
        // the lowest and highest value of two ranges with a zero byte between them.
        put(TableId::suspension, axle, {5, 8, 16, 0, 14, 28, 0, 5, 10, 40, 0, 18, 70});
    }
    put(TableId::suspension, 92, {160, 160});
    put(TableId::suspension, 96, {112, 128, 144, 176, 180, 200, 210, 190});
    put(TableId::suspension, 112, {10, 30, 10, 30, 10, 30, 10, 30, 20, 20});
    equipment.bound_f = equipment.bound_f_2 = equipment.bound_r = equipment.bound_r_2 = 3;
    equipment.rebound_f = equipment.rebound_f_2 = equipment.rebound_r = equipment.rebound_r_2 = 5;
    equipment.rate_f = equipment.rate_r = 30;
    equipment.susp_set_f = equipment.susp_set_r = 100;
    equipment.toe_f = equipment.toe_r = 128;
    equipment.height_f = 130;
    equipment.height_r = 150;
    equipment.camber_f = 10;
}

/// Only the first of the three variants has records.
void TestCar::put_tires() {
    put(TableId::tire_size, 8, {16, 10, 41});
    put(TableId::tire_force_vol, 8, {100, 90, 50, 40, 60});
    // The compound is written in pieces that join up, except for bytes 46 to 51, which stay zero.
    put(TableId::tire_compound, 8, {110, 0, 9, 10, 20, 40, 200, 195, 185, 170});
    put(TableId::tire_compound, 18, {9, 20, 34, 51, 80, 120, 180, 255});
    put(TableId::tire_compound, 26, {9, 120, 180, 200, 195, 185, 175, 170});
    put(TableId::tire_compound, 34, {9, 15, 30, 60, 120, 255, 9, 150, 200, 190, 175, 160});
    put(TableId::tire_compound, 52, {9, 15, 25, 60, 120, 255, 9, 150, 196, 190, 175, 160});
    put(TableId::tire_compound, 64, {200, 200, 200, 190, 175, 160});
    for (const TableId axle : {TableId::front_tire, TableId::rear_tire}) {
        for (const std::size_t link : {24, 32, 64}) {
            put(axle, link, {kRecordId});
        }
    }
}

// Values are cut to a byte. Bytes that no call has written stay zero, as do 17 to 19 of the
// chassis record.
void TestCar::put(TableId table, std::size_t offset, std::initializer_list<int> bytes) {
    Bytes& record = records_[table];
    // The record only ever grows, so a later write near its start keeps the bytes beyond it.
    record.resize(std::max(record.size(), offset + bytes.size()));
    record[0] = kRecordId;
    std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
    // The database is given the full record after every write, which is why it has to follow the
    // copy.
    database.put_record(table, record);
    equipment.fitted(table) = kRecordId;
}

// Each word takes two bytes, low byte first, and must fit in 16 bits: 4200 becomes 104 and 16.
void TestCar::put_words(TableId table, std::size_t offset, std::initializer_list<int> words) {
    for (const int word : words) {
        put(table, offset, {word & 255, word >> 8});
        offset += 2;
    }
}

SpecBlock TestCar::spec(int course_category) const {
    return build_spec(database, program, equipment, course_category);
}

ParamBlock TestCar::block(const ConvertInputs& inputs) const {
    return race_params(database, program, equipment, 0, true, true, inputs);
}

// Reading the parameters back from the finished block means that tests see what was stored, not
// values on their way there.
Params TestCar::params(const ConvertInputs& inputs) const {
    return read_params(block(inputs));
}

}  // namespace trov::test
