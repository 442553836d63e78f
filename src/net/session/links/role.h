#pragma once

#include <cstdint>

namespace trov::net {

/// Who this machine is in its session. The session sets it when it opens, on a welcome and when
/// it closes; its parts read it.
struct Role {
    bool hosting = false;
    /// This player's id: -1 while none, 0 for the host, 1 to 15 from the host's welcome.
    int self_id = -1;
    /// The session's random key: made by the host, learned from the welcome.
    std::uint64_t session_key = 0;
};

}  // namespace trov::net
