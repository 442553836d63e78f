#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace trov::data {

/// What the database knows of a mod's car beyond its records.
struct ModCar {
    struct Paint {
        std::string name;
        std::array<float, 3> color{};  ///< Red, green and blue, 0 to 1.
    };

    std::string label;
    bool electric = false;
    float regen_torque_nm = 0;  ///< The limits of an electric car's regeneration.
    float regen_kw = 0;
    /// An electric car's motor sound: the pitch of its whine, and how loud the whine and the
    /// inverter are.
    float whine_order = 0;
    float whine_level = 1.0f;
    float inverter_level = 1.0f;
    std::vector<Paint> paints{};
    /// The arcade class the car races in; empty for none.
    std::string arcade_class{};
    std::int32_t arcade_level = 0;  ///< The arcade level that unlocks it; below 1 always open.
    float arcade_value = 0;
};

}  // namespace trov::data
