#pragma once

#include <memory>
#include <string>

namespace trov {

class App;

namespace net {
class Session;
}
namespace sim::exact {
struct ProgramData;
}

/// What the open disc races online with: the physics tables of its program, which make cars
/// comparable between players, and why it cannot race when it has none.
struct DiscPhysics {
    std::shared_ptr<const sim::exact::ProgramData> program;  ///< null without usable tables
    std::string problem;                                     ///< empty when the disc can race
};

/// Reads the disc's physics tables, and tells the session which game the disc is and how its
/// records travel as packages.
DiscPhysics read_disc_physics(App& app, net::Session& session);

}  // namespace trov
