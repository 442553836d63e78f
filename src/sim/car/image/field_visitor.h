// How the definition of a car's record image is written: each group of fields names its members,
// their offsets and sizes to a visitor. Only the files of that definition include this.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include "sim/car/image/image.h"

namespace trov::sim::exact::car_fields {

constexpr int kPlain = -1;

/// Records each member of one car that it is shown as a `Slot`.
class FieldVisitor {
public:
    using Names = std::array<const char*, 3>;

    explicit FieldVisitor(const Car& car) : origin_(reinterpret_cast<const char*>(&car)) {}

    template <typename T>
    void field(const char* name, int index, std::uint32_t offset, const T& member) {
        static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);
        add({name, index, offset, sizeof(T), reinterpret_cast<const char*>(&member) - origin_,
             std::is_signed_v<T>});
    }

    /// One element of an array that starts at `offset`.
    template <typename T, std::size_t N>
    void element(const char* name, int index, std::uint32_t offset, const std::array<T, N>& array) {
        field(name, index, offset + index * sizeof(T), array[index]);
    }

    void vector(const Names& names, int index, std::uint32_t offset, const Vec3& value) {
        field(names[0], index, offset, value.x);
        field(names[1], index, offset + 4, value.y);
        field(names[2], index, offset + 8, value.z);
    }

    /// The image keeps the console's two array pointers between a table's count and its points.
    template <int N>
    void table(const Names& names, std::uint32_t offset, const Table<N>& value) {
        constexpr std::uint32_t kHeaderSize = 12;
        field(names[0], kPlain, offset, value.n);
        for (int k = 0; k < N; ++k) {
            element(names[1], k, offset + kHeaderSize, value.x);
            element(names[2], k, offset + kHeaderSize + 4 * N, value.y);
        }
    }

    std::vector<Slot> take() { return std::move(slots_); }

private:
    void add(const Slot& slot) {
        if (slot.offset + slot.size > kCarImageSize) {
            std::fprintf(stderr, "car_fields: %s at +0x%X is outside the record\n", slot.name,
                         slot.offset);
            std::abort();
        }
        slots_.push_back(slot);
    }

    const char* origin_;
    std::vector<Slot> slots_;
};

constexpr std::uint32_t wheel_at(int wheel) {
    return 0x0FE4 + 164 * wheel;
}

constexpr std::uint32_t tire_force_at(int wheel) {
    return 0x1274 + 36 * wheel;
}

constexpr std::uint32_t tire_at(int record) {
    return 0x03A8 + 436 * record;
}

// The groups, in the order in which `fields` lists them. Each names its members in the order in
// which cars are compared.

/// What the scene draws: the body's and wheels' poses and the dials.
void drawing_fields(const Car& car, FieldVisitor& v);
/// The build's body, steering and drivetrain parameters.
void body_fields(const Car& car, FieldVisitor& v);
void drivetrain_fields(const Car& car, FieldVisitor& v);
/// The build's chassis parameters, its axles and its tyre records.
void chassis_fields(const Car& car, FieldVisitor& v);
/// One wheel's load, slip, forces and effects.
void wheel_state_fields(const Car& car, FieldVisitor& v, int i);
/// One set of driving aids, the player's (0) or the AI's (1), at `base`.
void aids_fields(const Aids& aids, FieldVisitor& v, int i, std::uint32_t base);
/// The AI's and the pad's requests, and the drive's per-axle state.
void input_fields(const Car& car, FieldVisitor& v);
/// The body's frame, motion, gearbox, engine and the forces on it.
void motion_fields(const Car& car, FieldVisitor& v);
/// Sound, force feedback and the race's holds.
void feedback_fields(const Car& car, FieldVisitor& v);
/// The AI driver's settings and state.
void driver_fields(const Car& car, FieldVisitor& v);
/// What the start sets up.
void start_fields(const Car& car, FieldVisitor& v);
/// Laps, sectors and hits.
void race_fields(const Car& car, FieldVisitor& v);

}  // namespace trov::sim::exact::car_fields
