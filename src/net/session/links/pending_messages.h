#pragma once

#include <cstddef>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::net {

/// Messages waiting for a link's next flush, each in a buffer that outlives the flush: a
/// clear holds on to every buffer and its room, so a link that sends the same few messages a tick
/// copies them in without allocating once the first ticks have made the room.
class PendingMessages {
public:
    void push(ByteSpan message) {
        if (used_ == slots_.size()) {
            slots_.emplace_back();
        }
        slots_[used_].assign(message.begin(), message.end());
        ++used_;
    }

    std::size_t size() const { return used_; }
    bool empty() const { return used_ == 0; }
    const Bytes& operator[](std::size_t index) const { return slots_[index]; }
    void clear() { used_ = 0; }

private:
    std::vector<Bytes> slots_;
    std::size_t used_ = 0;
};

}  // namespace trov::net
