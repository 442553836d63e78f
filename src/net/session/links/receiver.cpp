#include "net/session/links/receiver.h"

namespace trov::net {
namespace {

constexpr int kReceiveWaitMs = 5;
constexpr std::size_t kReceiveBuffer = 65535;
constexpr std::size_t kMaxQueued = 4096;
constexpr std::size_t kMaxQueuedBytes = 16u << 20;

}  // namespace

Receiver::Receiver(UdpSocket& socket, const Clock& clock, BusyKeepAlive& keep_alive, bool threaded)
    : socket_(socket), clock_(clock), keep_alive_(keep_alive), threaded_(threaded) {}

Receiver::~Receiver() {
    stop();
}

void Receiver::start() {
    stop();
    if (threaded_) {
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
    Datagram datagram{from, Bytes(buffer.begin(), buffer.begin() + size), clock_()};
    const std::lock_guard lock(mutex_);
    if (queue_.size() < kMaxQueued && bytes_ + size <= kMaxQueuedBytes) {
        bytes_ += size;
        queue_.push_back(std::move(datagram));
    }
    return true;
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

std::deque<Datagram> Receiver::take() {
    if (!threaded_) {
        std::vector<std::uint8_t> buffer(kReceiveBuffer);
        while (receive_one(buffer)) {
        }
    }
    std::deque<Datagram> taken;
    const std::lock_guard lock(mutex_);
    taken.swap(queue_);
    bytes_ = 0;
    return taken;
}

}  // namespace trov::net
