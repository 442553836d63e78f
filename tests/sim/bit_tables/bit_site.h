// Tables of exact bits for the functions of the race that the pinned races feed too few distinct
// inputs to judge: a wall strike, a slide along a wall, two cars pressed together, a car set
// moving at the start. Each site turns a row of operand patterns into the patterns it computes.
//
// `make_bit_tables` draws the operands and writes each site's table from the code as it stands;
// `test_sim_bit_tables` plays every row again and wants every bit back. A table is made once and
// checked in, and it changes only with a change that is meant to alter races, like the pinned
// races.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ee/float.h"
#include "sim/program/rule.h"

namespace trov::test {

using Patterns = std::vector<std::uint32_t>;

/// Draws operands for a site's rows: values spread over a range with every fraction bit drawn,
/// so that hardly any is a round number or the same as another row's; one in eight ends in
/// twelve zero bits, for the products of a round constant.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : words_(seed) {}

    /// A value between `low` and `high`, its low fraction bits drawn apart from where it lies.
    ee::F between(double low, double high);
    /// A value whose magnitude lies between `low` and `high`, of either sign.
    ee::F either_sign(double low, double high);
    /// One of `count` choices, from 0.
    std::uint32_t choice(std::uint32_t count);
    /// A pattern within `places` last places of the float nearest `value`, either way: where a
    /// limit the code compares with lies, whichever last bit its program gives it.
    ee::F near(double value, std::uint32_t places = 3);
    /// A car's time scale: one in four the program's own one, else as a computer's rubber band
    /// scales its step.
    ee::F time_scale();

private:
    std::uint64_t next() { return words_(); }

    std::mt19937_64 words_;
};

/// One function of the race fed from patterns.
struct BitSite {
    std::string_view name;
    /// What the output pattern of this place holds, for the messages.
    std::string (*describe)(std::size_t output);
    /// The operands of one row.
    Patterns (*operands)(Operands& draw);
    /// The patterns the code computes from them; a count or a flag is a pattern too.
    Patterns (*run)(std::span<const std::uint32_t> row);
    /// Enough that each product of the site meets thousands of operand pairs: two ordinary
    /// operands swapped move about one product in 1,300.
    int rows;
};

extern const BitSite kWallStrike;   ///< a car strikes a wall and rebounds
extern const BitSite kWallSlide;    ///< a car pressed against a wall slides along it
extern const BitSite kWallImpulse;  ///< one corner's impact on a wall, answered once
extern const BitSite kCarContact;   ///< two cars pressed together, side by side or nose to tail
extern const BitSite kPairImpulse;  ///< one car's corner against another's side, answered once
extern const BitSite kPairPersist;  ///< a car's corner kept on another's side, or let go
extern const BitSite kMovingStart;  ///< a car set moving at a rolling or flying start
extern const BitSite
    kEventFigures;  ///< an event's figures for the computer's drivers, every byte drawn
extern const BitSite kHybridLateral;  ///< the lateral force the hybrid front's motors aim for
extern const BitSite kTangent;        ///< the tangent of an angle within a quarter turn
extern const BitSite kSuspension;     ///< one wheel's spring and damper, a ride-height car's too
extern const BitSite kTyreWear;       ///< worn tyres' grip and their levels of wear
extern const BitSite kTurbo;          ///< a turbo's boost and a torque under the power cap
extern const BitSite kTurboEdges;  ///< a turbo's stage speeds, boost and power cap on their edges
extern const BitSite kTurboSpool;  ///< a turbo's lag and loudness as it spools behind the engine
extern const BitSite kTurboSpoolEdges;    ///< the blow-off's throttles, the loudness's torque and a
extern const BitSite kEngineTorques;      ///< the engine's friction and full-throttle torques at a
                                          ///< speed boost limit of minus one
extern const BitSite kElectric;           ///< an electric car's motor and the brake that holds it
extern const BitSite kElectricEdges;      ///< an electric car's motor with its pedal below zero
extern const BitSite kPadSteering;        ///< the player's steering from any pad or wheel
extern const BitSite kSlipFade;           ///< a tyre's slip angle as it fades in from walking pace
extern const BitSite kWing;               ///< a moving wing rising and falling with the speed
extern const BitSite kRumble;             ///< the pad's rumble from its tyres, bumps and hits
extern const BitSite kSteerForce;         ///< a wheel's force through its filters, on a slope
extern const BitSite kTyreEffects;        ///< each tyre's noise, pitch and smoke, and the dirt
extern const BitSite kEngineSound;        ///< the engine's smoothed loudness and the blow-off
extern const BitSite kDrivingAids;        ///< traction, stability and anti-lock control
extern const BitSite kAiSteer;            ///< a computer's steer, whichever way it means to move
extern const BitSite kAiManoeuvre;        ///< whether a computer's car backs up, halts or drives on
extern const BitSite kAiCornerSpeed;      ///< the speed at which a computer's car takes a corner
extern const BitSite kAiBrakingDistance;  ///< the distance a computer's car needs to slow down
extern const BitSite kAiDecide;           ///< a computer's whole decision on the lanes
extern const BitSite kAiPace;      ///< a computer's throttle and brake for its stretch's pace
extern const BitSite kAiStopZone;  ///< a computer's car owing a stop in the zone of pairs
extern const BitSite kAiAim;       ///< the point a computer's car aims for between two lines
extern const BitSite kAiHold;      ///< a computer's car held on the grid, revving for the launch
extern const BitSite kAiStop;      ///< a computer's car told to stop, and whether it is at rest
extern const BitSite kVu0Turns;    ///< the vector unit's sine, cosine and turns of a matrix
extern const BitSite kAiPursuit;   ///< the yaw rate with which a computer's car pursues its aim
extern const BitSite kAiBlend;     ///< the aim between two lines apart both across and along
extern const BitSite kAiThrottle;  ///< a held-back driver's throttle in the later programs
extern const BitSite kGearbox;     ///< an automatic gearbox's choice of gear
extern const BitSite kGearChoice;  ///< the whole gear step, of every style, at its edges
extern const BitSite kCoupling;    ///< the four-wheel-driven cars' centre couplings
extern const BitSite
    kCouplingEdges;  ///< the couplings at a fade start of one or more, and a gain of one
extern const BitSite kHybridRear;       ///< the hybrid car's rear motor, generator and store
extern const BitSite kHybridRearEdges;  ///< the hybrid's rear motor of no power, and its levels met
extern const BitSite
    kHybridFront;  ///< the hybrid's front motors, driving and recovering as the car corners
extern const BitSite
    kHybridFlow;  ///< the hybrid's store charged and drawn, and the flow that shows it
extern const BitSite kDifferentials;  ///< each axle's differential, of every kind
extern const BitSite
    kDifferentialEdges;  ///< a locked axle on its friction, and a vectored wheel on its target
extern const BitSite
    kCurves;  ///< a curve read by bisection at its abscissas, over zeros of either sign
extern const BitSite
    kCondition;  ///< an engine's factor for its mileage and oil at its record's limits
extern const BitSite kHybridTable;  ///< the hybrid's settings from every byte of their table
extern const BitSite kConvert;      ///< a car's spec turned into its parameters, from drawn bytes
extern const BitSite
    kConstantBlocks;  ///< the blocks of constants read from the program's tables, every byte drawn
extern const BitSite kClutch;          ///< the clutch and the engine's speed
extern const BitSite kClutchEdges;     ///< the clutch where its sides and the engine meet
extern const BitSite kSteplessClutch;  ///< a stepless gearbox's clutch and engine speed
extern const BitSite kPadPedals;       ///< the player's pedals and clutch from any pad or wheel
extern const BitSite kAtanEdges;       ///< the arc tangent where its pieces meet
extern const BitSite kTangentEdges;    ///< the tangent where it counts quarter turns
extern const BitSite kSineEdges;       ///< the sine and cosine where they count half turns
extern const BitSite kExpEdges;        ///< the exponential at the ends of its range
extern const BitSite kBookkeeping;     ///< a car's distance, engine age and speedometer needle
extern const BitSite kMadeGrid;        ///< the slots made beyond a course's own grid
extern const BitSite kAxleStep;        ///< a whole axle step, of every layout and coupling
extern const BitSite
    kAxleStepEdges;  ///< a coupled centre with its axles at one speed, or its lock on its strain
extern const BitSite
    kAxleBuilds;  ///< an axle step of cars of every build, on tyres of different sizes
extern const BitSite kWallPush;  ///< a car pressed into a slanted barrier of segments of any length
extern const BitSite kPosedBody;  ///< the body of a car posed from outside
extern const BitSite kBodyAxes;   ///< a body's axes at any attitude
extern const BitSite kStepless;   ///< a stepless gearbox's ratio and the torque it passes
extern const BitSite
    kSteplessEdges;  ///< a stepless gearbox's ratio on its edges, for ratios above one too
extern const BitSite kAiGapClosing;     ///< a computer's car watching the gap to a car in its path
extern const BitSite kMudFlaps;         ///< the mud flaps swung by wind and gravel at random
extern const BitSite kSquareContact;    ///< cars square to the walls and each other, on a grid
extern const BitSite kRoadTriangle;     ///< a road triangle's weights and height at a point
extern const BitSite kAiArc;            ///< an arc of a computer's line and a place along it
extern const BitSite kLowSpeedHold;     ///< the side force that holds a nearly standing wheel
extern const BitSite kAiPairView;       ///< two cars of any builds placing each other in their axes
extern const BitSite kAiRubberBand;     ///< the rubber band's scale for a car at any gap
extern const BitSite kBodyAttitude;     ///< the body's pitch, roll and heave, on the stops too
extern const BitSite kBrakeHeat;        ///< the brakes heating and cooling, hot, cold or left alone
extern const BitSite kSteerIndicators;  ///< the understeer and oversteer the aids read
extern const BitSite kSlipBytes;        ///< the slip speeds a race derives from every slip byte
extern const BitSite kClassGrip;  ///< the extra grip of a class of computer's car, of every percent
extern const BitSite kGearRatios;       ///< the gear slider's ratios for any car and top speed
extern const BitSite kDriverSets;       ///< a driver set's bytes as a computer's figures and aids
extern const BitSite kSparkLaunch;      ///< a spark launched from a car of any speed
extern const BitSite kSparkFlight;      ///< a spark flying a step, lifted, burning out or bouncing
extern const BitSite kLeafThrow;        ///< a leaf thrown by a slipping tyre, or not
extern const BitSite kLeafFlight;       ///< a leaf fluttering a step, at the ends of its turns too
extern const BitSite kAero;             ///< the slipstream's filter, the drag and the downforce
extern const BitSite kPlaneMotion;      ///< the balances along and across the car, and its velocity
extern const BitSite kHubMotion;        ///< the wheels' steer, hubs, speeds, spin and drawn pose
extern const BitSite kViewFollow;       ///< the camera's lag behind the body's heading and pitch
extern const BitSite kFreeWheels;       ///< free-rolling wheels and the axles that follow them
extern const BitSite kBodyForces;       ///< the four wheels' suspension and its forces on the body
extern const BitSite kPlaneFrames;      ///< the axes at a place of the cars' plane, at any heading
extern const BitSite kGridPlaces;       ///< where a car stands behind its grid slot, at any heading
extern const BitSite kCrawlingMotion;   ///< cars that crawl, where the holding force shows
extern const BitSite kDrawnPose;        ///< the wheels and the drawn pose near the course's origin
extern const BitSite kQuietBodyForces;  ///< the body's forces where the anti-roll bars show
extern const BitSite kTyreForces;       ///< the tyres' peak, slip, rolling and wear to the bit
extern const BitSite kGroundFrame;      ///< the road's frame under a car's four wheels
extern const BitSite kBumpStops;        ///< a body lifted off its bump stops and kept from falling
extern const BitSite kBumpWaves;        ///< the road's bumps under a wheel, of either kind
extern const BitSite kEffectPlanes;     ///< where a tyre's effect lies, a twentieth above the road
extern const BitSite kRideForce;        ///< a ride-height car's holding force, from its own spring
extern const BitSite kWheelSpeeds;      ///< a wheel's speeds along and across it
extern const BitSite kPhysicsBlocks;    ///< the bumps, slipstream, stepless rates, fade and ride
extern const BitSite kRaceConfig;       ///< the rubber band and the tyre wear from an event's bytes

/// Every site, in the order of their tables.
std::span<const BitSite> bit_sites();

/// A table holds its first rows whole, to read and to name a field that differs, and of every
/// block of rows after them a digest of the bits they gave.
inline constexpr int kRowsShown = 16;
inline constexpr int kRowsPerBlock = 64;

/// Folds the patterns into a running FNV-1a digest; start from `kDigestStart`.
inline constexpr std::uint64_t kDigestStart = 0xCBF29CE484222325;
std::uint64_t digest(std::uint64_t running, std::span<const std::uint32_t> patterns);

/// The programs a car site draws its rules from: the two consoles' and the second disc's two.
inline constexpr std::array kCarPrograms{sim::Program::ntsc_u, sim::Program::pal,
                                         sim::Program::vexlin1, sim::Program::vexlin4};

/// Every program, for the sites whose code differs from edition to edition.
inline constexpr std::array kEveryProgram{
    sim::Program::ntsc_u,  sim::Program::pal,     sim::Program::ntsc_j,  sim::Program::vexlin1,
    sim::Program::vexlin2, sim::Program::vexlin3, sim::Program::vexlin4, sim::Program::vexlin5};

/// The seed of each site's operands: the same for every table made.
std::uint64_t operand_seed(std::string_view site);

/// The name of a site's output from its list of names, or its number where the list ends.
std::string describe_output(std::span<const std::string_view> names, std::size_t output);

}  // namespace trov::test
