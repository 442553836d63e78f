#pragma once

#include <vector>

#include "core/maths/ui_rect.h"

namespace trov {

/// What can be clicked on a screen. The owner clears it when it starts drawing and adds each
/// element as it draws it, so later hits lie on top.
struct HitList {
    struct Hit {
        UiRect rect;
        int id = 0;     ///< what was drawn there
        int value = 0;  ///< its row, action or the like
    };

    std::vector<Hit> hits;

    void clear() { hits.clear(); }
    void add(const UiRect& rect, int id, int value = 0) { hits.push_back({rect, id, value}); }

    /// The topmost hit under the point, or null.
    const Hit* at(float x, float y) const {
        for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
            if (hit->rect.contains(x, y)) {
                return &*hit;
            }
        }
        return nullptr;
    }
};

}  // namespace trov
