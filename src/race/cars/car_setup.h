#pragma once

#include <string>
#include <vector>

#include "data/database/parts.h"
#include "model/car/body_mod.h"
#include "model/car/wheel/wheel_spec.h"

namespace trov::race {

/// What it takes to show a car with its stock parts, and to give it a voice.
struct CarSetup {
    std::string label;
    std::string name;
    std::string model;
    float rev_limit = 7500;
    std::vector<float> gear_ratios;  ///< Of the forward gears.
    float final_drive = 4;
    WheelSpec wheels = kPlainWheels;
    CarBodyMod body_mod;
    data::EngineSoundPick engine_sound;
};

/// Whatever the database lacks keeps its default, be it the whole car. A damaged record throws
/// FormatError.
CarSetup car_setup_from_database(const data::CarDatabase& db, const std::string& label);

}  // namespace trov::race
