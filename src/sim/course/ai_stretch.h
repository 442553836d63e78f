#pragma once

#include <memory>

#include "core/memo/table_loan.h"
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

/// `AiArc(behaviour, from, to)`, cached for the pairs of points met lately in the `RecentAiArcs`
/// lent to this thread, if any: the AI asks for the same stretch tick after tick.
AiArc recent_arc(const Behaviour& behaviour, const AiPoint& from, const AiPoint& to);

/// The arcs that `recent_arc` keeps on a thread that has been lent them. A race owns its own, made
/// as the race is built, and lends them to the thread that steps it. The owner's thread only.
class RecentAiArcs {
public:
    struct Table;

    RecentAiArcs();
    ~RecentAiArcs();
    RecentAiArcs(const RecentAiArcs&) = delete;
    RecentAiArcs& operator=(const RecentAiArcs&) = delete;

    /// Until the loan goes, this thread's `recent_arc` keeps its arcs here.
    [[nodiscard]] TableLoan<Table> lend();

private:
    std::unique_ptr<Table> table_;
};

}  // namespace trov::sim::exact
