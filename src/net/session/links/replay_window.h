#pragma once

#include <bitset>
#include <cstdint>

namespace trov::net {

/// The packet numbers a link has taken, so that a packet captured on the way and sent again, by
/// anyone and from anywhere, is taken only once. Remembers the highest number and the 1024 below
/// it; older packets are refused as if seen, as is anything a packet late by that many would be.
class ReplayWindow {
public:
    static constexpr std::uint64_t kSize = 1024;

    /// Whether a packet of this number may still be taken.
    bool fresh(std::uint64_t number) const;
    /// Notes the number as taken; call only once its packet has proved to be the peer's.
    void take(std::uint64_t number);

private:
    bool any_ = false;
    std::uint64_t highest_ = 0;
    /// Bit i: the number `highest_` - i has been taken.
    std::bitset<kSize> seen_;
};

}  // namespace trov::net
