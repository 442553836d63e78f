#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/session/links/busy_keep_alive.h"
#include "net/socket/address.h"
#include "net/socket/udp_socket.h"

namespace trov::net {

/// The millisecond clock of a session's timing.
using Clock = std::function<double()>;

/// One received datagram, stamped with the time it was read.
struct Datagram {
    Address from;
    Bytes bytes;
    double time = 0;
};

/// The receive side of a session's socket. Threaded, its one thread waits on the socket and queues
/// what it reads under the mutex, and between reads gives the stand-in keep-alive its turn;
/// unthreaded, `take` reads the socket itself, so that tests see every datagram that has arrived
/// by then. The queue is bounded in count and bytes; what comes while it is full is lost, as on a
/// busy network.
///
/// Threads: `start`, `stop` and `take` belong to the owner's thread. The socket, the clock and the
/// keep-alive must outlive the receiver, and the socket is not closed or reopened while the thread
/// runs.
class Receiver {
public:
    Receiver(UdpSocket& socket, const Clock& clock, BusyKeepAlive& keep_alive, bool threaded);
    ~Receiver();
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    /// Starts the thread (a running one is stopped first).
    void start();
    /// Joins the thread and forgets what it queued.
    void stop();
    /// Everything received so far, oldest first, into `into` in place of what it held. The
    /// datagrams it held have been handled: their buffers are spares for the datagrams to come, so
    /// that a race's traffic is received into room it has had before.
    void take(std::deque<Datagram>& into);

private:
    bool receive_one(std::vector<std::uint8_t>& buffer);
    void receive_loop();
    /// A buffer for the next datagram, from the spares; the mutex is held.
    Bytes spare_buffer();

    UdpSocket& socket_;
    const Clock& clock_;
    BusyKeepAlive& keep_alive_;
    bool threaded_ = true;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::mutex mutex_;
    std::deque<Datagram> queue_;
    std::size_t bytes_ = 0;
    /// Buffers of datagrams handled, under the mutex.
    std::vector<Bytes> spare_;
    /// What an unthreaded `take` reads the socket into.
    std::vector<std::uint8_t> unthreaded_buffer_;
};

}  // namespace trov::net
