#pragma once

#include <cstdint>
#include <string>

namespace trov::data {
class CarDatabase;
}

// What the lobby's car rules and the pickers' class lists look at in a car.
namespace trov::game {

struct OnlineCar;
struct ZvData;

struct CarFacts {
    bool known = false;      ///< its base car is in the car database
    bool rated = false;      ///< a specification was built, so power and the weight figures hold
    float power = 0;         ///< peak power, PS
    std::int32_t drive = 0;  ///< 1 FF, 2 FR, 3 4WD, 4 MR, 5 RR; 0 unknown
    bool turbo = false;
    std::int32_t category = 0;  ///< 0 a production car, else a race or rally car
    bool tuned = false;         ///< a garage car whose fitted parts count as tuned
    bool changed_settings = false;
    std::int32_t front_tire = -1;   ///< the tyre type it races on, -1 unknown
    std::int32_t rear_tire = -1;    ///< a garage car's rear tyre type
    std::int32_t arcade_class = 0;  ///< from the disc's class lists or a mod car's own; 0 none
    float kg_per_ps = 0;
    std::int32_t weight_class = 0;  ///< 1 to 4 by `kg_per_ps`
    std::string problem;            ///< why its setup is not legal; empty when it is
    bool mod = false;
};

/// Never fails: a car whose base car is not here is not `known`. `zv` gives the disc's arcade
/// class lists; without it only a mod car's own class is seen.
CarFacts online_car_facts(const data::CarDatabase& database, const ZvData* zv,
                          const OnlineCar& car);

/// The class the car races in: its arcade class, else a rated car's class by weight, or the rally
/// class on dirt; 0 when unknown.
int car_class(const CarFacts& facts, bool dirt);

/// The class as a car list shows it, for example "Class B, 5.9 kg/PS"; empty when unknown.
std::string car_class_text(const CarFacts& facts, bool dirt);

}  // namespace trov::game
