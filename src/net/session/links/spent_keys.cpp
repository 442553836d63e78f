/*
 * Drops expired keys, then refuses a key still remembered or records a new one; a refusal leaves
 * the first time in place, so repeats do not prolong it.
 */
#include "net/session/links/spent_keys.h"

#include <algorithm>

namespace trov::net {

bool SpentKeys::spend(const PublicKey& key, double now, double lifetime) {
    std::erase_if(spent_, [&](const auto& spent) { return now - spent.second > lifetime; });
    if (spent_.contains(key)) {
        return false;
    }
    // Expired entries are already gone here, so a live key is dropped only from a full table.
    if (spent_.size() >= kMost) {
        const auto oldest =
            std::min_element(spent_.begin(), spent_.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        spent_.erase(oldest);
    }
    spent_.emplace(key, now);
    return true;
}

}  // namespace trov::net
