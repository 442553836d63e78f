#include "sim/car/axes.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

struct Axes {
    Vec3 fwd, lat, up;
};

Axes axes_of(F pitch, F roll, F heading) {
    const F sp = ee::sin(pitch);
    const F cp = ee::cos(pitch);
    const F sr = ee::sin(roll);
    const F cr = ee::cos(roll);
    const F sh = ee::sin(heading);
    const F ch = ee::cos(heading);
    const F a = sh * sr;
    const F b = ch * sr;
    return {{b * sp - sh * cp, a * sp + ch * cp, cr * sp},
            {ch * cr, sh * cr, -sr},
            {b * cp + sh * sp, a * cp - ch * sp, cr * cp}};
}

/// The axes of the attitudes met lately. A car's axes are rebuilt several times a tick, mostly from
/// the same angles; kept by the angles' own patterns, an entry cannot go stale. Each thread has its
/// own.
class RecentAxes {
public:
    const Axes& of(F pitch, F roll, F heading) {
        const Key key{pitch.bits, roll.bits, heading.bits};
        Entry& entry = entries_[slot(key)];
        if (!entry.filled || entry.key != key) {
            entry = {key, axes_of(pitch, roll, heading), true};
        }
        return entry.axes;
    }

private:
    static constexpr int kSlotBits = 6;
    using Key = std::array<std::uint32_t, 3>;

    struct Entry {
        Key key{};
        Axes axes;
        bool filled = false;
    };

    static std::size_t slot(const Key& key) {
        const std::uint64_t mixed = (std::uint64_t{key[0]} << 32 | key[1]) ^ (key[2] * 0x9E3779B1u);
        return (mixed * 0x9E37'79B9'7F4A'7C15u) >> (64 - kSlotBits);
    }

    std::array<Entry, std::size_t{1} << kSlotBits> entries_{};
};

constinit thread_local RecentAxes t_axes;

}  // namespace

void euler_axes(F pitch, F roll, F heading, Vec3& fwd, Vec3& lat, Vec3& up) {
    const Axes& axes = t_axes.of(pitch, roll, heading);
    fwd = axes.fwd;
    lat = axes.lat;
    up = axes.up;
}

void body_axes(Car& car) {
    euler_axes(car.pitch, car.roll, car.heading, car.fwd, car.lat, car.up);
}

}  // namespace trov::sim::exact
