/*
 * Gathers sites that are defined elsewhere into one array and hands it out as a span, so that code
 * which walks the sites needs none of their names. A site is a name, three function pointers and a
 * row count, so the array holds small copies that call the same functions as the originals. The
 * order of the list is the order in which a caller meets the sites.
 */
#include <array>

#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

std::span<const BitSite> bit_sites() {
    // The array is local to the function, so the copies are made at the first call and not while
    // the program's globals are being set up, when a site defined in another source might not be
    // filled in yet. The element type and the count are both deduced from the list, so a new entry
    // needs no number changed, but each entry has to be a `BitSite`.
    static const std::array kSites{kWallStrike,      kWallSlide,
                                   kWallImpulse,     kCarContact,
                                   kPairImpulse,     kMovingStart,
                                   kEventFigures,    kHybridLateral,
                                   kTangent,         kSuspension,
                                   kTyreWear,        kAiSteer,
                                   kAiManoeuvre,     kAiAim,
                                   kAiThrottle,      kTurbo,
                                   kTurboEdges,      kElectric,
                                   kElectricEdges,   kAiCornerSpeed,
                                   kTurboSpool,      kTurboSpoolEdges,
                                   kEngineTorques,   kPadSteering,
                                   kSlipFade,        kWing,
                                   kRumble,          kSteerForce,
                                   kTyreEffects,     kEngineSound,
                                   kDrivingAids,     kAtanEdges,
                                   kTangentEdges,    kSineEdges,
                                   kExpEdges,        kGearbox,
                                   kGearChoice,      kCoupling,
                                   kCouplingEdges,   kHybridRear,
                                   kHybridRearEdges, kHybridFront,
                                   kHybridFlow,      kAiBrakingDistance,
                                   kDifferentials,   kDifferentialEdges,
                                   kCurves,          kCondition,
                                   kHybridTable,     kConvert,
                                   kConstantBlocks,  kClutch,
                                   kClutchEdges,     kSteplessClutch,
                                   kPadPedals,       kAiDecide,
                                   kPairPersist,     kAiPace,
                                   kAiStopZone,      kBookkeeping,
                                   kMadeGrid,        kAxleStep,
                                   kAxleStepEdges,   kAxleBuilds,
                                   kWallPush,        kPosedBody,
                                   kBodyAxes,        kStepless,
                                   kSteplessEdges,   kAiGapClosing,
                                   kMudFlaps,        kSquareContact,
                                   kRoadTriangle,    kAiArc,
                                   kLowSpeedHold,    kAiHold,
                                   kAiStop,          kAiPairView,
                                   kAiRubberBand,    kBodyAttitude,
                                   kVu0Turns,        kBrakeHeat,
                                   kAiPursuit,       kAiBlend,
                                   kSteerIndicators, kSlipBytes,
                                   kClassGrip,       kGearRatios,
                                   kDriverSets,      kSparkLaunch,
                                   kSparkFlight,     kLeafThrow,
                                   kLeafFlight,      kAero,
                                   kPlaneMotion,     kHubMotion,
                                   kViewFollow,      kFreeWheels,
                                   kBodyForces,      kPlaneFrames};
    // The span points into the static array and owns nothing; because the array lasts until the
    // program ends, a caller may keep the span. Later calls return the same elements.
    return kSites;
}

}  // namespace trov::test
