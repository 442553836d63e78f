#pragma once

#include <array>
#include <cstdint>

#include "sim/car/car.h"
#include "sim/car/constants.h"
#include "sim/car/pair_table.h"
#include "sim/course/ground.h"
#include "sim/program/pad_frame.h"

namespace trov::sim::exact {

class CourseGround;
struct GapMatrix;

constexpr int kMaxCars = 32;

struct AiInputs {
    std::uint32_t start_count = 0;  ///< Ticks left in the start countdown.
    std::uint32_t race_clock = 0;
    std::uint32_t ai_reserved = 0;                ///< A request to back up; races pass 0.
    std::uint32_t front_wall = 0, rear_wall = 0;  ///< Contacts of the last collision step.
    std::uint8_t course_category = 0;
    std::uint8_t config_mode = 0;
};

struct PitMode {
    std::uint8_t has_pits = 0;
    std::int32_t pit_mode = 0;
    std::uint8_t flow_gate = 0;
};

/// One car's inputs for one tick.
struct CarInputs {
    PadFrame pad;
    AiInputs ai;
    std::uint8_t has_pits = 0;
    ee::F pit_box_heading;
    std::uint32_t draw_a = 0, draw_b = 0;
    PitMode pit;
    std::uint8_t posed = 0;  ///< Bit 0: the car is posed from outside and no phase touches it.
};

struct PrepInput {
    std::int32_t start_count = 0;
    Slipstream slipstream;
    WearParams wear;
    Condition condition;
};

/// Pass-by states between cars, rows by the car and columns by its rival.
using RivalStates = PairTable<std::uint8_t, kMaxCars>;

/// What only the later programs' tick reads. The pointers are the race's and may be null.
struct LaterInputs {
    MoodTables tables;
    const RivalStates* rival = nullptr;
    const GapMatrix* gaps = nullptr;
    ee::F course_length;
};

/// Every constant block of a race. Only the start count and the pointers change between ticks.
struct RaceInputs {
    PrepInput prep;
    AidInputs aids;  ///< Also holds the race's course category.
    CourseOut course_out;
    Kind7Ride kind7_ride;
    Statics statics;
    GearSettings gears;
    BrakeHeatConsts brake_heat;
    const CourseGround* ground = nullptr;
    SurfaceBumps bumps;
    SteerFeel steer_feel;
    EffectTables effect_tables;
    SoundScales engine_sound{};
    PadConstants pad;
    LaterInputs later;
    GripTable grip_table{};
};

/// What the chassis phase reads; it borrows from the race's `RaceInputs` for one tick. Each car's
/// own inputs (the pit lane, the pit box's heading) come from its `CarInputs`.
struct ChassisInputs {
    const CourseGround& ground;
    const SurfaceBumps& bumps;
    const SteerFeel& steer_feel;
    const EffectTables& effect_tables;
    std::uint8_t course_category = 0;
    SoundScales engine_sound{};
    Condition condition;
    const CourseOut* course_out = nullptr;
    const Kind7Ride* kind7_ride = nullptr;
};

struct GroundCounts {
    std::uint32_t marked_wheels = 0;  ///< On the pit lane.
    std::uint32_t soft_wheels = 0;
};

/// Where and how hard a tyre works, for smoke, leaves and sparks. In the course's frame.
struct TyreEffect {
    std::uint32_t wheel = 0;
    std::uint32_t surface = 0;
    ee::F x, height, z;
    ee::F heading;
    ee::F attr_a;
    Vec3 normal;
    ee::F plane_d;  ///< Of a plane 5 cm above the road.
    ee::F smoke_emit, slip_ratio, hub_vx, rim_speed;
    std::uint32_t flags = 0;
};

/// A car's four tyre effect requests, each made only when it is read: most wheels show nothing,
/// and a reader can test the few words that decide that on the car itself first.
class TyreEffectRequests {
public:
    TyreEffectRequests() = default;
    explicit TyreEffectRequests(const Car& car) : car_(&car) {}

    /// The whole request of a wheel, from the car as it stands now.
    TyreEffect operator[](int wheel) const;

    /// A request's surface class, smoke emission and flags, without making it.
    std::uint32_t surface(int wheel) const { return car_->w[wheel].surface; }
    ee::F smoke_emit(int wheel) const { return car_->w[wheel].smoke_emit; }
    std::uint32_t flags(int wheel) const { return car_->g[wheel].flags; }

private:
    const Car* car_ = nullptr;
};

/// Read by the callback while the car is still as its chassis phase left it.
struct ChassisOutputs {
    GroundCounts counts;
    TyreEffectRequests effects;
};

}  // namespace trov::sim::exact
