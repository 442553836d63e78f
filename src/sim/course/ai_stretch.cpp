#include "sim/course/ai_stretch.h"

#include "core/ee/maths.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {

AiArc::AiArc(const Behaviour& behaviour, const AiPoint& from, const AiPoint& to)
    : turns_left(from.radius > ee::kZero) {
    centre.x = from.x - ee::cos(from.heading) * from.radius;
    centre.z = from.z + (-ee::sin(from.heading)) * from.radius;
    radius = turns_left ? from.radius : -from.radius;
    start = atan2(behaviour, centre.x - from.x, from.z - centre.z);
    end = atan2(behaviour, centre.x - to.x, to.z - centre.z);
    if (turns_left && end < start) {
        end += full_turn(behaviour);
    } else if (!turns_left && start < end) {
        start += full_turn(behaviour);
    }
}

PlanePoint AiArc::at(ee::F t) const {
    const ee::F angle = interpolate(start, end, t);
    return {centre.x - ee::sin(angle) * radius, centre.z + ee::cos(angle) * radius};
}

}  // namespace trov::sim::exact
