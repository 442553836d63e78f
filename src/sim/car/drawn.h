#pragma once

#include "core/ee/float.h"

namespace trov::sim::exact {

/// A value as the game draws it, `flow` of the way back from the present tick to the previous one.
inline ee::F drawn(ee::F previous, ee::F present, ee::F flow) {
    return present * (ee::kOne - flow) + previous * flow;
}

}  // namespace trov::sim::exact
