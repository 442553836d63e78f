#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/vexlin/vexlin_progress.h"

// Which presents a Vexlin result earns: keys that unlock arcade cars, and the statuses that open
// the pod race, the save transfer and the two movies. Pure; any thread.

namespace trov::game {

struct VexlinGrant {
    enum Kind : std::int32_t { key = 0, podrace = 1, transfer = 2, movie0 = 3, movie1 = 4 };

    std::string name;
    std::int32_t kind = key;

    bool operator==(const VexlinGrant&) const = default;
};

/// At most six grants, keys first in key order; on a state that already holds the run's result.
std::vector<VexlinGrant> vexlin_prize_pass(const VexlinRules& rules, const VexlinState& state,
                                           const VexlinRun& run);
void vexlin_set_presents(VexlinState& state, const std::vector<VexlinGrant>& grants);

}  // namespace trov::game
