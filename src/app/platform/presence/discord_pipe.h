#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/platform/presence/discord_frames.h"
#include "core/bytes/bytes.h"

namespace trov::platform::discord {

/// Milliseconds on a steady clock; tests give their own.
using Clock = std::function<std::int64_t()>;

/// One frame as it came.
struct Frame {
    std::uint32_t op = 0;
    std::string payload;
};

/// The connection to the chat application's socket, owned by the presence worker: one descriptor,
/// -1 while closed, and the bytes received but not yet taken as frames. Its own thread only.
class Pipe {
public:
    explicit Pipe(Clock clock) : clock_(std::move(clock)) {}
    ~Pipe() { close(); }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    /// Connects to the first of the paths that answers; paths too long for a socket are skipped.
    bool open(const std::vector<std::string>& paths);
    void close();
    bool is_open() const { return fd_ >= 0; }

    /// Sends one whole frame; false when nothing or not all of it could be sent.
    bool write(Op op, std::string_view payload);

    /// The next frame, waiting at most until `deadline` on the clock: 1 with a frame, 0 when the
    /// deadline came first, -1 when the peer closed, on an error, or for an oversized frame.
    int read_until(std::int64_t deadline, Frame& out);
    int read(int limit_ms, Frame& out) { return read_until(clock_() + limit_ms, out); }

private:
    /// 1 when a frame was taken, 0 when none is complete, -1 when the buffer cannot hold one.
    int take_frame(Frame& out);
    /// 1 when bytes arrived, 0 at the deadline, -1 when the connection is over.
    int receive(std::int64_t deadline);

    Clock clock_;
    int fd_ = -1;
    Bytes received_;
};

}  // namespace trov::platform::discord
