#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/eventually.h"
#include "tests/support/temp_dir.h"

namespace trov::test {

/// Plays the chat application: a Unix socket at `discord-ipc-0` in a folder of its own, which a
/// test hands the client as its runtime folder. Every wait has a generous limit, so that a fault
/// fails the test instead of holding it.
class FakeDiscord {
public:
    struct Frame {
        std::uint32_t op = 0;
        std::string payload;
    };

    FakeDiscord();
    ~FakeDiscord();

    const std::string& folder() const { return dir_.path(); }

    /// Takes the next connection; false when none comes.
    bool accept();
    /// True when a connection waits to be taken, without taking it.
    bool connection_waiting() const;
    /// The next frame of the connection; none when it closed or nothing came in time.
    std::optional<Frame> read();
    void send(std::uint32_t op, const std::string& payload);
    /// Reads the handshake and answers READY, then reads the subscription; false on a surprise.
    bool welcome();
    /// Whether the client closed the connection, after reading away what it still sent.
    bool closed_by_client();
    void hang_up();

private:
    bool read_exactly(void* into, std::size_t size);

    TempDir dir_;
    int listener_ = -1;
    int connection_ = -1;
};

}  // namespace trov::test
