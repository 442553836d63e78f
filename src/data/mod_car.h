#pragma once

#include <string>

namespace trov::data {

/// What the database knows of a mod's car beyond its records.
struct ModCar {
    std::string label;
    bool electric = false;
    float regen_torque_nm = 0;  ///< The limits of an electric car's regeneration.
    float regen_kw = 0;
};

}  // namespace trov::data
