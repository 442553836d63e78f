#pragma once

#include "sim/course/ai_course.h"

namespace trov::sim::exact {

/// A position in the cars' plane.
struct PlanePoint {
    ee::F x, z;
};

/// `t` of the way from `from` to `to`.
inline ee::F interpolate(ee::F from, ee::F to, ee::F t) {
    return from + t * (to - from);
}

inline PlanePoint along_straight(const AiPoint& from, const AiPoint& to, ee::F t) {
    return {interpolate(from.x, to.x, t), interpolate(from.z, to.z, t)};
}

inline ee::F full_turn(const Behaviour& behaviour) {
    return behaviour.constant(0x40C90FDB, 0x40C90FDA);
}

inline ee::F half_turn(const Behaviour& behaviour) {
    return behaviour.constant(0x40490FDB, 0x40490FDA);
}

/// The arc that leaves one point of a line along its heading, and ends abreast of the next.
struct AiArc {
    PlanePoint centre;
    ee::F radius;
    ee::F start, end;  ///< Angles about the centre.
    bool turns_left = false;

    AiArc() = default;
    AiArc(const Behaviour& behaviour, const AiPoint& from, const AiPoint& to);

    ee::F sweep() const { return turns_left ? end - start : start - end; }
    PlanePoint at(ee::F t) const;
};

/// `AiArc(behaviour, from, to)`, kept for the pairs of points met lately on this thread: the AI
/// asks for the same stretch tick after tick.
AiArc recent_arc(const Behaviour& behaviour, const AiPoint& from, const AiPoint& to);

}  // namespace trov::sim::exact
