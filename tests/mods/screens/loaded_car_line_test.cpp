// The mods page's line for a car that loaded: the maker is named once, whether or not the car's own
// name already begins with it.

#include <gtest/gtest.h>

#include "data/database/mod_car.h"
#include "data/database/parts.h"
#include "mods/screens/loaded_car_line.h"

namespace trov {
namespace {

TEST(LoadedCarLine, NamesTheMakerOnce) {
    struct Case {
        const char* maker;
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"Corvan", "Corvan Volt", "Corvan Volt 2024"},
        {"ARDEN", "Arden Lark", "Arden Lark 2024"},
        {"Corvan", "Volt", "Corvan Volt 2024"},
        {"Corvan", "Corvanette", "Corvan Corvanette 2024"},
        {"", "Volt", "Volt 2024"},
    };
    for (const Case& c : cases) {
        data::CarSummary summary;
        summary.maker = c.maker;
        summary.name = c.name;
        summary.year = 2024;
        summary.drive = "RR";
        EXPECT_EQ(loaded_car_line(summary, {}).substr(0, std::string(c.shown).size()), c.shown)
            << c.maker << " / " << c.name;
    }
}

TEST(LoadedCarLine, GivesPowerInKilowattsAndTheDonor) {
    data::CarSummary summary;
    summary.maker = "Corvan";
    summary.name = "Corvan Volt";
    summary.year = 2024;
    summary.drive = "RR";
    summary.power_ps = 400;
    summary.weight_kg = 1650;
    data::ModCar car;
    car.electric = true;
    car.donor = "arden_coupe_99";
    EXPECT_EQ(loaded_car_line(summary, car),
              "Corvan Volt 2024, RR EV 294 kW 1650 kg, shell arden_coupe_99");
}

}  // namespace
}  // namespace trov
