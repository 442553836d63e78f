#pragma once

#include <cstddef>
#include <map>

#include "net/session/links/link_keys.h"

namespace trov::net {

/// The joiners' keys that have made a link lately, so that a greeting captured and sent again
/// after its link went makes no second link under the same keys. A key is remembered as long as
/// a challenge can be answered; past `kMost` keys the oldest is forgotten first, so that a flood
/// of greetings can neither grow the table nor fill it against the honest ones.
///
/// Threads: the owner's only.
class SpentKeys {
public:
    static constexpr std::size_t kMost = 4096;

    /// Notes `key` as spent at `now`; false when it was spent within `lifetime` ms.
    bool spend(const PublicKey& key, double now, double lifetime);
    void clear() { spent_.clear(); }
    std::size_t size() const { return spent_.size(); }

private:
    std::map<PublicKey, double> spent_;
};

}  // namespace trov::net
