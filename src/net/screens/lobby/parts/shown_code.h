#pragma once

#include <string>

namespace trov {

namespace net {
class Session;
}

namespace lobby {

/// The code of the open session as the code box shows and copies it, unformatted: the host's own,
/// the one a join from outside reached the session by, else the typed one.
std::string shown_code(const net::Session& session, const std::string& typed);

}  // namespace lobby
}  // namespace trov
