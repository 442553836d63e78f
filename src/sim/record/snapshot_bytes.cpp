/*
 * Turns a race snapshot into bytes and back. The order is fixed: the plain fields, the car's
 * image, a flag byte, the optional later block, the optional body corners and the electric drive.
 * The writer takes no version and puts out the electric drive every time, so its output has to be
 * labelled with a version of at least kRecordWithElectric. The reader fills the whole snapshot
 * first and only then checks the values used as indices, so the car must not be used before that
 * check.
 */
#include "sim/record/snapshot_bytes.h"

#include <algorithm>

#include "sim/car/image/image.h"
#include "sim/course/ai_course.h"

namespace trov::sim::exact {
namespace {

using collide::exact::SavedCorner;

// Bits of the byte after the image.
constexpr std::uint8_t kHasBody = 0x01;
constexpr std::uint8_t kHasLater = 0x02;

// Bits of the electric drive's byte.
constexpr std::uint8_t kElectric = 0x01;
constexpr std::uint8_t kDirectionHeld = 0x02;

/// Hands a corner's members to `field`, in the order in which they are stored.
template <typename Corner, typename Field>
void each_member(Corner& corner, Field field) {
    auto& point = corner.point;
    auto& hold = corner.hold;
    field(point.x, point.y, hold.ux, hold.uy);
    field(point.start_x, point.start_y, point.end_x, point.end_y);
    field(point.flags, point.hit, point.hit_time);
    field(hold.wall, hold.wall_dir_x, hold.wall_dir_y);
    field(hold.contact_body, hold.contact_edge);
}

void write_corner(ByteWriter& out, const SavedCorner& corner) {
    // T is each member's own type, so each is stored at its own width, and the comma fold keeps
    // them in order from left to right.
    each_member(corner, [&]<typename... T>(const T&... values) { (out.write<T>(values), ...); });
}

void read_corner(ByteReader& in, SavedCorner& corner) {
    each_member(corner, [&]<typename... T>(T&... values) { ((values = in.read<T>()), ...); });
    corner.point.hit = corner.point.hit != 0;
}

void write_electric_drive(ByteWriter& out, const Car& car) {
    out.u8(car.electric | (car.direction_held ? kDirectionHeld : 0));
    // The two figures follow only when the drive is on. The reader looks at the same bit to know
    // whether to expect them.
    if (car.electric == kElectric) {
        out.write<ee::F>(car.electric_torque);
        out.write<ee::F>(car.electric_power);
    }
}

void read_electric_drive(ByteReader& in, Car& car) {
    const std::uint8_t flags = in.u8();
    if (flags & kElectric) {
        car.electric = 1;
        car.direction_held = (flags & kDirectionHeld) != 0;
        car.electric_torque = in.read<ee::F>();
        car.electric_power = in.read<ee::F>();
    }
}

bool below(int value, int limit) {
    // The upper test alone would let a negative index through.
    return value >= 0 && value < limit;
}

/// An empty table is in range too: the snapshot of an unused store is all zeros.
template <int... N>
bool counts_in_range(const Table<N>&... tables) {
    // A count may equal the table's size: a table of N entries allows 0 to N, hence N + 1.
    return (below(tables.n, N + 1) && ...);
}

bool tyre_in_range(const TireRecord& tyre) {
    return counts_in_range(tyre.curve_a, tyre.curve_b, tyre.curve_c, tyre.load_curve);
}

bool params_in_range(const Params& p) {
    return counts_in_range(p.steer_a, p.steer_b, p.steer_c, p.e.torque) &&
           counts_in_range(p.camber_grip[0], p.camber_grip[1]) &&
           std::ranges::all_of(p.tire, tyre_in_range) &&
           std::ranges::max(p.tire_index) < kTireRecords && p.d.gears <= kMaxGears &&
           p.d.driven_axle < kAxles;
}

bool car_in_range(const Car& car) {
    const auto on_known_surface = [](const Wheel& w) { return w.surface < kSurfaceClasses; };
    return params_in_range(car.p) && car.gear <= kMaxGears && car.ai.line < AiCourse::kLineCount &&
           std::ranges::all_of(car.w, on_known_surface);
}

bool corner_in_range(const SavedCorner& corner) {
    const collide::exact::PointHold& hold = corner.hold;
    // A wall of -1 is allowed, but a negative contact body or edge is refused by `below`.
    return hold.wall >= -1 && below(hold.contact_body, collide::exact::kMaxBodies) &&
           below(hold.contact_edge, collide::exact::kCorners);
}

}  // namespace

void write_snapshot(ByteWriter& out, const Snapshot& snapshot) {
    out.u8(snapshot.rest);
    out.u8(snapshot.phase);
    out.u32(snapshot.frame);
    out.u32(snapshot.frames);
    out.write<ee::F>(snapshot.frac);
    out.u32(snapshot.time);

    const Car& car = snapshot.car;
    CarImage image{};
    store_image(car, image.data());
    out.bytes(image);
    out.u8((snapshot.has_body ? kHasBody : 0) | (car.later.in_use() ? kHasLater : 0));
    if (car.later.in_use()) {
        out.write<Car::Later>(car.later);
    }
    if (snapshot.has_body) {
        for (const SavedCorner& corner : snapshot.body) {
            write_corner(out, corner);
        }
    }
    write_electric_drive(out, car);
}

Snapshot read_snapshot(ByteReader& in, std::uint32_t version, const Behaviour& behaviour) {
    Snapshot snapshot;
    snapshot.rest = in.u8();
    snapshot.phase = in.u8();
    snapshot.frame = in.u32();
    snapshot.frames = in.u32();
    snapshot.frac = in.read<ee::F>();
    snapshot.time = in.u32();

    Car& car = snapshot.car;
    car.behaviour = behaviour;
    load_image(car, in.bytes(kCarImageSize).data());
    // The two bits fill the range 0 to 3, so a plain limit also catches unknown bits: 4 throws.
    const std::uint32_t flags = within(in.u8(), kHasBody | kHasLater, "bad snapshot flags");
    if (flags & kHasLater) {
        car.later = in.read<Car::Later>();
    }
    if (flags & kHasBody) {
        snapshot.has_body = 1;
        for (SavedCorner& corner : snapshot.body) {
            read_corner(in, corner);
        }
    }
    // In an older record the snapshot ends here, and the car keeps the drive values it already
    // has.
    if (version >= kRecordWithElectric) {
        read_electric_drive(in, car);
    }

    // The corners are checked even when none were read, so a default corner has to pass too.
    if (!car_in_range(car) || !std::ranges::all_of(snapshot.body, corner_in_range)) {
        throw FormatError("race record: bad snapshot");
    }
    return snapshot;
}

}  // namespace trov::sim::exact
