#pragma once

namespace trov {

namespace net {
class Session;
}

namespace lobby {

/// A session hosted from the command line says once on standard output how to reach it: its code
/// when it has one, else its port and LAN addresses. Main thread only.
class HostAnnouncement {
public:
    void arm() { armed_ = true; }
    bool armed() const { return armed_; }

    /// Prints the line once the session can say it; `through_relay` waits for the code.
    void frame(const net::Session& session, bool through_relay);

private:
    bool armed_ = false;
};

}  // namespace lobby
}  // namespace trov
