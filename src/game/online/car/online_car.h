#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/tables/table_id.h"
#include "sim/spec/car_settings.h"

// The car one player races in an online session, as every peer sees it. A plain value: the lobby
// builds it from the player's choice and edits it, the session carries it, and each peer checks
// and races it on its own disc.
namespace trov::game {

struct OnlineCar {
    enum Kind : std::uint8_t {
        kCatalogue = 0,  ///< a disc car as the showroom has it
        kGarage = 1,     ///< a car of the player's career garage
        kMod = 2,
        kArcade = 3,
    };

    std::uint8_t kind = kCatalogue;
    /// The car's label in the car database; for an arcade car, that of the car it stands on.
    std::string label;
    std::string name;  ///< printable ASCII only
    std::uint8_t paint = 0;
    // Garage cars only:
    data::PartIds parts{};  ///< fitted part ids by slot
    sim::CarSettings settings;
    std::array<float, 2> condition{};  ///< the engine's wear, then the oil's
    std::string wheel;                 ///< the fitted wheel's label; empty for the car's own
    // Mod cars, and garage cars that are mod cars:
    std::string package_hash;  ///< SHA-256 of the package, 64 lower-case hex digits, or empty
    std::uint32_t package_size = 0;
    std::string donor;         ///< the disc car a mod car is built on; empty when none
    std::string arcade_label;  ///< arcade cars: the arcade entry's own label
    std::int32_t tires = -1;   ///< tyre type 0 to 11, -1 for the car's own
    /// Catalogue and mod cars: settings tuned in the lobby; none means stock.
    std::optional<sim::CarSettings> tuned;
    std::optional<std::uint32_t> color;  ///< custom colour, 0x00BBGGRR
    std::string livery_hash;             ///< SHA-256 of the livery package, or empty
    std::uint32_t livery_size = 0;
    /// SHA-256 of the car's physics parameter block.
    std::optional<std::array<std::uint8_t, 32>> digest;
};

/// Sent beside the car record: a mod wheel the car wears.
struct OnlineCarExtra {
    std::string wheel;       ///< a mod wheel's label, or empty
    std::string wheel_hash;  ///< SHA-256 of the wheel package, or empty
    std::uint32_t wheel_size = 0;
};

/// Whether a peer's car can be raced here.
enum class CarHere : std::uint8_t {
    same = 0,
    mod_download = 1,
    not_on_disc = 2,
    different = 3,
    no_model = 4,
    bad_setup = 5,
};

}  // namespace trov::game
