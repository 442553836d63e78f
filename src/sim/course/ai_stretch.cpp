#include "sim/course/ai_stretch.h"

#include <array>
#include <cstdint>

#include "core/ee/maths.h"
#include "core/memo/recent_results.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {

/// An arc is made of the two points' places, the first's heading and radius, and the programs
/// that the rules of its arc tangents and of its full turn follow: those make the key, so an entry
/// cannot go stale. 256 slots of 64 bytes.
struct RecentAiArcs::Table : RecentResults<std::array<std::uint64_t, 4>, AiArc, 8> {};

namespace {

using ArcKey = std::array<std::uint64_t, 4>;

/// The arcs lent to this thread, if any.
constinit thread_local RecentAiArcs::Table* t_arcs = nullptr;

std::uint64_t pair_of(ee::F low, ee::F high) {
    return std::uint64_t{high.bits} << 32 | low.bits;
}

}  // namespace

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
    // A place along the arc is new nearly every ask, so its sine and cosine skip the angle caches.
    return {centre.x - ee::sin_uncached(angle) * radius,
            centre.z + ee::cos_uncached(angle) * radius};
}

AiArc recent_arc(const Behaviour& behaviour, const AiPoint& from, const AiPoint& to) {
    if (t_arcs == nullptr) {
        return AiArc(behaviour, from, to);
    }
    const ArcKey key{pair_of(from.x, from.z), pair_of(from.heading, from.radius),
                     pair_of(to.x, to.z),
                     static_cast<std::uint64_t>(behaviour.follows(Rule::atan2f)) |
                         static_cast<std::uint64_t>(behaviour.follows(Rule::soft_doubles)) << 8};
    const std::uint64_t mixed = key[0] ^ (key[1] * 3) ^ (key[2] * 5) ^ (key[3] * 7);
    return t_arcs->get(key, mixed, [&] { return AiArc(behaviour, from, to); });
}

RecentAiArcs::RecentAiArcs() : table_(std::make_unique<Table>()) {}

RecentAiArcs::~RecentAiArcs() = default;

TableLoan<RecentAiArcs::Table> RecentAiArcs::lend() {
    return {t_arcs, *table_};
}

}  // namespace trov::sim::exact
