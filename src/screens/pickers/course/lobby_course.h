#pragma once

#include <string>

namespace trov {

/// A course that a race can be held on, as the course picker and the lobby list it.
struct LobbyCourse {
    std::string id;    ///< its name on the disc, the key of its pictures
    std::string name;  ///< as shown
};

}  // namespace trov
