#pragma once

#include <initializer_list>
#include <map>

#include "data/database/car_database.h"
#include "sim/build/convert/car_build.h"
#include "sim/program/program_data.h"
#include "sim/spec/equipment.h"

namespace trov::test {

sim::exact::ProgramData sample_program_data(sim::Program release = sim::Program::ntsc_u);

/// A rear-driven five-speed of 1080 kg, written byte by byte so that it shares no offsets with the
/// code under test.
struct TestCar {
    TestCar();

    /// Overwrites bytes of the table's one record, and fits it.
    void put(data::TableId table, std::size_t offset, std::initializer_list<int> bytes);
    void put_words(data::TableId table, std::size_t offset, std::initializer_list<int> words);

    sim::exact::SpecBlock spec(int course_category = 0) const;
    sim::exact::ParamBlock block(const sim::exact::ConvertInputs& inputs = {}) const;
    sim::exact::Params params(const sim::exact::ConvertInputs& inputs = {}) const;

    sim::exact::ProgramData program = sample_program_data();
    data::CarDatabase database;
    sim::exact::Equipment equipment;

private:
    void put_body();
    void put_powertrain();
    void put_suspension();
    void put_tires();

    std::map<data::TableId, Bytes> records_;
};

}  // namespace trov::test
