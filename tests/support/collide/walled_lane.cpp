/*
 * Builds both walls as one closed chain of points, up one side and back down the other, and
 * answers queries by the segments' z range alone.
 */
#include "tests/support/collide/walled_lane.h"

namespace trov::test {

using ee::F;
using sim::collide::exact::wall_next;

WalledLane::WalledLane(float half_width, int reach, int step) {
    for (int y = -reach; y <= reach; y += step) {
        walls_.push_back({ee::from_host(half_width), F(0), F(-y)});
    }
    for (int y = reach; y >= -reach; y -= step) {
        walls_.push_back({ee::from_host(-half_width), F(0), F(-y)});
    }
    // In the Corridor each wall has 41 points, so the first link is 82 and the last -82.
    walls_.front().link = static_cast<std::int16_t>(walls_.size());
    walls_.back().link = -walls_.front().link;
    keep_host_walls(walls_.size());
}

void WalledLane::wall_candidates(F, F z0, F, F z1, int, std::vector<int>& out) const {
    const int count = static_cast<int>(walls_.size());
    for (int i = 0; i < count; ++i) {
        // The points hold z as -y, so z falls along the first wall and rises along the second;
        // hence the min and max below.
        const F from = walls_[i].z;
        const F to = walls_[wall_next(walls(), i)].z;
        if (max(from, to) >= z0 && min(from, to) <= z1) {
            out.push_back(i);
        }
    }
}

}  // namespace trov::test
