/*
 * Moves datagrams from the socket to the owner through a queue under a mutex, each stamped when
 * read. `receive_one` fills the queue, called by the thread's loop or by an unthreaded `take`;
 * `take` then hands the queue over whole. Buffers go round: those the owner gives back in `into`
 * become spares that `receive_one` fills again.
 */
#include "net/session/links/receiver.h"

namespace trov::net {
namespace {

constexpr int kReceiveWaitMs = 5;
constexpr std::size_t kReceiveBuffer = 65535;
constexpr std::size_t kMaxQueued = 4096;
// This bound is the one that counts for large datagrams: 256 of 65535 bytes fill it, long before
// the queue holds 4096.
constexpr std::size_t kMaxQueuedBytes = 16u << 20;
/// The room of a spare buffer for datagrams to come, more than a peer packet takes: any such
/// datagram fits whichever buffer it gets. A larger one's buffer is let go once handled, so that a
/// burst of large datagrams leaves no memory held.
constexpr std::size_t kSpareBufferBytes = 2048;

}  // namespace

Receiver::Receiver(UdpSocket& socket, const Clock& clock, BusyKeepAlive& keep_alive, bool threaded)
    : socket_(socket), clock_(clock), keep_alive_(keep_alive), threaded_(threaded) {}

Receiver::~Receiver() {
    // A `std::thread` destroyed while still joinable ends the program.
    stop();
}

void Receiver::start() {
    stop();
    if (threaded_) {
        // Set before the thread starts, or its loop could end at once.
        running_ = true;
        thread_ = std::thread([this] { receive_loop(); });
    }
}

void Receiver::stop() {
    running_ = false;
    if (thread_.joinable()) {
        thread_.join();
    }
    const std::lock_guard lock(mutex_);
    queue_.clear();
    bytes_ = 0;
}

bool Receiver::receive_one(std::vector<std::uint8_t>& buffer) {
    Address from;
    const std::size_t size = socket_.recv_from(from, buffer.data(), buffer.size());
    if (size == 0) {
        return false;
    }
    const double time = clock_();
    const std::lock_guard lock(mutex_);
    // A datagram that finds the queue full is dropped but still counts as read, so the caller goes
    // on emptying the socket.
    if (queue_.size() < kMaxQueued && bytes_ + size <= kMaxQueuedBytes) {
        bytes_ += size;
        Bytes bytes = spare_buffer();
        bytes.assign(buffer.begin(), buffer.begin() + size);
        queue_.push_back({from, std::move(bytes), time});
    }
    return true;
}

Bytes Receiver::spare_buffer() {
    if (spare_.empty()) {
        Bytes bytes;
        bytes.reserve(kSpareBufferBytes);
        return bytes;
    }
    Bytes bytes = std::move(spare_.back());
    spare_.pop_back();
    return bytes;
}

void Receiver::receive_loop() {
    std::vector<std::uint8_t> buffer(kReceiveBuffer);
    while (running_) {
        if (socket_.wait_readable(kReceiveWaitMs)) {
            while (receive_one(buffer)) {
            }
        }
        keep_alive_.tick(clock_());
    }
}

void Receiver::take(std::deque<Datagram>& into) {
    if (!threaded_) {
        unthreaded_buffer_.resize(kReceiveBuffer);
        while (receive_one(unthreaded_buffer_)) {
        }
    }
    const std::lock_guard lock(mutex_);
    // Has to come before the clear, which would free the buffers. At most 4096 spares of up to
    // 2048 bytes are kept, 8 MiB in all.
    for (Datagram& handled : into) {
        if (spare_.size() < kMaxQueued && handled.bytes.capacity() <= kSpareBufferBytes) {
            spare_.push_back(std::move(handled.bytes));
        }
    }
    into.clear();
    into.swap(queue_);
    bytes_ = 0;
}

}  // namespace trov::net
