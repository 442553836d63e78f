#pragma once

#include <cstddef>

/// Byte offsets in the records that describe pieces of cars. Fields are single bytes unless a
/// comment says otherwise.
namespace trov::data {

/// A setting that the player moves freely between two bounds.
struct RangeField {
    std::size_t low;
    std::size_t high;
    std::size_t stock;
};

/// A setting that the player moves in steps, counted from 1, which stand for `low` to `high`.
struct SliderField {
    std::size_t steps;
    std::size_t low;
    std::size_t high;
    std::size_t stock;
};

namespace part_field {
constexpr std::size_t kId = 0;   // u64
constexpr std::size_t kCar = 8;  // u64
constexpr std::size_t kStage = 16;
}  // namespace part_field

namespace brake_field {
constexpr std::size_t kFront = 17;  // tens of kgf m, like the next two
constexpr std::size_t kRear = 18;
constexpr std::size_t kHandbrake = 19;
}  // namespace brake_field

namespace brake_controller_field {
constexpr SliderField kFront{17, 18, 19, 20};
constexpr SliderField kRear{21, 22, 23, 20};
}  // namespace brake_controller_field

namespace steer_field {
constexpr std::size_t kLock = 17;  // degrees
/// Each curve is six speeds in km/h, then six angles in fifths of a degree.
constexpr std::size_t kCurveA = 18;
constexpr std::size_t kCurveB = 30;
constexpr std::size_t kCurveC = 42;
}  // namespace steer_field

namespace chassis_field {
constexpr std::size_t kFrontWeight = 16;  // percent
constexpr std::size_t kGripFront = 18;    // signed thousandths around a factor of 1.024
constexpr std::size_t kLength = 20;       // u16, mm, like the next two
constexpr std::size_t kHeight = 22;
constexpr std::size_t kWheelbase = 24;
constexpr std::size_t kWeight = 26;      // u16, kg
constexpr std::size_t kYawInertia = 28;  // hundreds of kg m^2
constexpr std::size_t kCgHeight = 29;    // mm
constexpr std::size_t kGripRear = 30;
}  // namespace chassis_field

namespace lightweight_field {
constexpr std::size_t kInertia = 17;  // percent
constexpr std::size_t kWeight = 18;   // u16, thousandths
}  // namespace lightweight_field

/// The racing_modify table.
namespace body_field {
constexpr RangeField kAeroFront{17, 18, 19};
constexpr std::size_t kModel = 24;  // u64
constexpr std::size_t kFront = 32;  // f32, mm, like the next three
constexpr std::size_t kRear = 36;
constexpr std::size_t kBodyWidth = 40;
constexpr std::size_t kBodyHeight = 44;
constexpr std::size_t kWeight = 48;      // u16, thousandths
constexpr std::size_t kTreadFront = 50;  // u16, mm, like the next two
constexpr std::size_t kTreadRear = 52;
constexpr std::size_t kWidth = 54;
constexpr std::size_t kInertia = 56;  // percent
constexpr std::size_t kDrag = 57;     // hundredths
constexpr RangeField kAeroRear{58, 59, 60};
constexpr std::size_t kTrackOffsetFront = 61;  // signed, mm a side
constexpr std::size_t kTrackOffsetRear = 62;
constexpr std::size_t kSwingArmFront = 63;  // percent
constexpr std::size_t kSwingArmRear = 64;
constexpr std::size_t kFrontalArea = 68;  // f32, square metres
constexpr std::size_t kSize = 72;
}  // namespace body_field

namespace engine_field {
constexpr std::size_t kLayout = 16;  // u16 text numbers, like the next two
constexpr std::size_t kValvetrain = 18;
constexpr std::size_t kAspiration = 20;
constexpr std::size_t kSound = 22;         // u16
constexpr std::size_t kCurveTorque = 24;   // 16 u16, hundredths of kgf m
constexpr std::size_t kDisplacement = 56;  // u16 text number
constexpr std::size_t kPower = 58;         // u16, PS
constexpr std::size_t kPowerRpm = 60;      // u16 text number
constexpr std::size_t kTorque = 62;        // u16, hundredths of kgf m
constexpr std::size_t kTorqueRpm = 64;     // u16 text number
constexpr std::size_t kScale = 66;         // percent
constexpr std::size_t kLaunch = 67;        // tens of rpm
constexpr std::size_t kIdle = 68;          // tens of rpm
constexpr std::size_t kRevLimit = 69;      // hundreds of rpm
constexpr std::size_t kUpshift = 70;       // hundreds of rpm
constexpr std::size_t kCurveRpm = 71;      // 16 bytes, hundreds of rpm
constexpr std::size_t kCurvePoints = 87;
constexpr std::size_t kMaxCurvePoints = 16;
constexpr std::size_t kSize = 88;
}  // namespace engine_field

/// Port polish, displacement, computer, muffler and intercooler: percentages of the output at
/// either end of the torque curve.
namespace output_field {
constexpr std::size_t kTopEnd = 17;
constexpr std::size_t kLowEnd = 18;
}  // namespace output_field

/// Engine balance and NA tune.
namespace rpm_tune_field {
constexpr std::size_t kCurveShift = 17;  // hundreds of rpm
constexpr std::size_t kRevLimit = 18;    // hundreds of rpm more
constexpr std::size_t kTopEnd = 19;
constexpr std::size_t kLowEnd = 20;
}  // namespace rpm_tune_field

namespace turbo_field {
constexpr std::size_t kBoostMax = 17;  // tenths
/// Peak (tenths), knee (hundreds of rpm) and rate (tenths) of the first stage, then the second.
constexpr std::size_t kStages = 18;
constexpr std::size_t kRevLimit = 24;  // hundreds of rpm more
constexpr std::size_t kUpshift = 25;
constexpr std::size_t kLowEnd = 27;
constexpr std::size_t kTopEnd = 28;  // u16
}  // namespace turbo_field

namespace drivetrain_field {
constexpr RangeField kVcd{17, 18, 19};
constexpr std::size_t kDriveType = 20;
constexpr std::size_t kDriveSystem = 21;
constexpr std::size_t kEngineFriction = 22;  // u16, like all that follow
constexpr std::size_t kWheelInertiaFront = 24;
constexpr std::size_t kWheelInertiaRear = 26;
constexpr std::size_t kAxleInertiaFront = 28;
constexpr std::size_t kAxleInertiaRear = 30;
constexpr std::size_t kEngineInertia = 32;
}  // namespace drivetrain_field

namespace gear_field {
constexpr std::size_t kGears = 17;
constexpr std::size_t kRatios = 18;       // 8 s16, thousandths; reverse comes first
constexpr RangeField kFinal{38, 36, 34};  // s16, thousandths
constexpr std::size_t kSlider = 40;       // not 0: the ratios are generated
constexpr RangeField kAutoLevel{42, 43, 41};
constexpr std::size_t kPrice = 44;  // u32
constexpr std::size_t kKind = 48;
constexpr std::size_t kMaxGears = 7;
}  // namespace gear_field

/// One axle's half of a suspension record.
struct SuspensionFields {
    RangeField camber;   // tenths of a degree
    RangeField toe;      // 128 is none
    std::size_t travel;  // mm
    std::size_t droop;   // mm
    RangeField rate;
    std::size_t set;  // percent
    std::size_t second_rate;
    SliderField bound;
    SliderField bound_2;
    SliderField rebound;
    SliderField rebound_2;
    SliderField stabilizer;
    RangeField height;          // u16, mm
    std::size_t unsprung;       // quarters of a kg
    std::size_t camber_gain;    // signed degrees
    std::size_t camber_grip;    // four angles, then four factors
    std::size_t damper_speeds;  // those of the four damper points above, in cm/s
    std::size_t bump_stop;      // mm
    std::size_t bump_stop_damping;
};

namespace suspension_field {
constexpr SuspensionFields kFront{
    .camber{17, 18, 19},
    .toe{23, 24, 25},
    .travel = 29,
    .droop = 31,
    .rate{33, 34, 35},
    .set = 39,
    .second_rate = 41,
    .bound{43, 44, 45, 46},
    .bound_2{43, 47, 48, 49},
    .rebound{50, 51, 52, 53},
    .rebound_2{50, 54, 55, 56},
    .stabilizer{71, 72, 73, 74},
    .height{80, 82, 84},
    .unsprung = 92,
    .camber_gain = 94,
    .camber_grip = 96,
    .damper_speeds = 112,
    .bump_stop = 120,
    .bump_stop_damping = 122,
};
constexpr SuspensionFields kRear{
    .camber{20, 21, 22},
    .toe{26, 27, 28},
    .travel = 30,
    .droop = 32,
    .rate{36, 37, 38},
    .set = 40,
    .second_rate = 42,
    .bound{57, 58, 59, 60},
    .bound_2{57, 61, 62, 63},
    .rebound{64, 65, 66, 67},
    .rebound_2{64, 68, 69, 70},
    .stabilizer{75, 76, 77, 78},
    .height{86, 88, 90},
    .unsprung = 93,
    .camber_gain = 95,
    .camber_grip = 104,
    .damper_speeds = 116,
    .bump_stop = 121,
    .bump_stop_damping = 123,
};
/// Without the price.
constexpr std::size_t kSize = 124;
}  // namespace suspension_field

/// One axle's half of a limited-slip differential's record.
struct LsdFields {
    std::size_t type;  // one of the program's differential letters
    RangeField initial;
    RangeField accel;
    RangeField decel;
};

namespace lsd_field {
constexpr LsdFields kFront{17, {19, 20, 18}, {22, 23, 21}, {25, 26, 24}};
constexpr LsdFields kRear{27, {29, 30, 28}, {32, 33, 31}, {35, 36, 34}};
}  // namespace lsd_field

namespace tcsc_field {
constexpr SliderField kLevel{18, 21, 22, 17};
}  // namespace tcsc_field

namespace ascc_field {
constexpr SliderField kLevel{17, 20, 21, 18};
constexpr SliderField kLevel2{24, 25, 26, 27};
constexpr SliderField kLevel3{30, 31, 32, 33};
constexpr SliderField kLevel4{35, 36, 37, 38};
}  // namespace ascc_field

namespace tire_size_field {
constexpr std::size_t kRim = 8;     // inches
constexpr std::size_t kAspect = 9;  // steps of 5 %
constexpr std::size_t kWidth = 10;  // steps of 5 mm
constexpr std::size_t kSize = 11;
}  // namespace tire_size_field

/// The front_tire and rear_tire tables; the stage is the tyre's class.
namespace tire_field {
constexpr std::size_t kPrice = 20;      // u32
constexpr std::size_t kTireSize = 24;   // u64
constexpr std::size_t kCompounds = 32;  // 4 u64
constexpr std::size_t kForces = 64;     // 4 u64
constexpr std::size_t kSize = 96;
constexpr unsigned kDirtClass = 12;
/// Courses of the twin category have a twin of each ordinary class, this many classes up.
constexpr unsigned kTwinClassOffset = 13;
}  // namespace tire_field

}  // namespace trov::data
