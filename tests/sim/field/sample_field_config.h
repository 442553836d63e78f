// The field's tests race the sample coupe on the sample course.
#pragma once

#include <memory>

#include "sample/program/program.h"
#include "sim/field/field_config.h"
#include "sim/program/program_data.h"

namespace trov::race {

inline constexpr const char* kSampleFieldCar = "arden_coupe_99";

/// Two laps of crestpark, read from `course`, in the first console's program, with the player in
/// the sample coupe and nobody else yet.
inline FieldConfig sample_field_config(std::shared_ptr<const Bytes> course) {
    FieldConfig config;
    config.options.program = std::make_shared<const sim::exact::ProgramData>(
        sample::load_sample_program(sim::Program::ntsc_u));
    config.options.course_file = std::move(course);
    config.options.course_name = "crestpark";
    config.options.laps = 2;
    config.options.player.car.label = kSampleFieldCar;
    return config;
}

}  // namespace trov::race
