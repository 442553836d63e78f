#pragma once

#include <optional>

#include "sim/ai/relations/proximity.h"

namespace trov::sim::exact {

/// The console's own look at a pair within 20 m, which the tests hold `proximity` to: the view,
/// whether `a` watches the gap to `b`, and the contact urgency that `a` takes from it.
struct ConsoleUrgency {
    PairView view;
    bool watched = false;
    ee::F contact;
};

/// Nothing for a pair that does not see itself within 20 m. Where `a` watches no gap its contact
/// stays as it was.
inline std::optional<ConsoleUrgency> console_urgency(const Car& a, const Car& b) {
    ConsoleUrgency look;
    if (!pair_view(a, b, look.view) || !(look.view.dist < ee::F(20))) {
        return std::nullopt;
    }
    Car own = a;
    ee::F gap, closing;
    look.watched = gap_closing(a, b, look.view.ahead, look.view.side, gap, closing);
    if (look.watched) {
        contact_intensity(own, gap, closing);
    }
    look.contact = own.ai.contact;
    return look;
}

}  // namespace trov::sim::exact
