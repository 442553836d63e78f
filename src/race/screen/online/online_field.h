#pragma once

#include <string>

namespace trov::data {
class CarDatabase;
}
namespace trov::net {
class Session;
}
namespace trov::race {
struct FieldConfig;
}

namespace trov::race_screen {

struct Online;

/// Turns what the session knows of the race into the field's configuration and the online
/// slot tables: this machine's own car and, on the host, the CPU cars are simulated here; every
/// other car is a remote car. Each car record is resolved against this disc's database for the
/// course `course`; a participant whose car cannot be built here keeps no place, and the race
/// goes on without it.
void configure_online_field(race::FieldConfig& config, Online& online, const net::Session& session,
                            const data::CarDatabase& database, const std::string& course);

}  // namespace trov::race_screen
