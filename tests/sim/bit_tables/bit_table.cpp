/*
 * Compiles the recorded tables into the program and finds one by its site's name. Each table is a
 * constant whose initialiser is pasted in from a fragment under `tables/`, so no file is opened
 * while a test runs. `bit_table` walks a list that pairs each name with the address of its table
 * and returns a reference to the table itself, or to an empty one when the name is not listed. The
 * tables are private to this source, so the rest of the program reaches them through that one
 * function.
 */
#include "tests/sim/bit_tables/bit_table.h"

#include <array>
#include <utility>

namespace trov::test {
namespace {

// The include stands on a line of its own inside the braces because a preprocessor directive has
// to begin its line. The fragment is therefore not a source in its own right: its text must be
// what may stand between the braces of a `BitTable`. It must exist before this source will
// compile, so a new site needs its fragment on disk first. An empty fragment compiles too and
// leaves a table with its default contents. The same holds for each definition below.
const BitTable kWallStrikeTable{
#include "tests/sim/bit_tables/tables/wall_strike.inc"
};

const BitTable kWallSlideTable{
#include "tests/sim/bit_tables/tables/wall_slide.inc"
};

const BitTable kWallImpulseTable{
#include "tests/sim/bit_tables/tables/wall_impulse.inc"
};

const BitTable kCarContactTable{
#include "tests/sim/bit_tables/tables/car_contact.inc"
};

// With 16 rows shown and 64 to a block, row 100 of a site, counted from 0, falls in the second
// block, since (100 - 16) / 64 is 1; that block covers rows 80 to 143. A digest that differs there
// tells of the block and not of the row. The fragments are laid out by those two constants, so
// changing either means making the tables again.
const BitTable kPairImpulseTable{
#include "tests/sim/bit_tables/tables/pair_impulse.inc"
};

const BitTable kMovingStartTable{
#include "tests/sim/bit_tables/tables/moving_start.inc"
};

const BitTable kEventFiguresTable{
#include "tests/sim/bit_tables/tables/event_figures.inc"
};

const BitTable kHybridLateralTable{
#include "tests/sim/bit_tables/tables/hybrid_lateral.inc"
};

const BitTable kTangentTable{
#include "tests/sim/bit_tables/tables/tangent.inc"
};

const BitTable kSuspensionTable{
#include "tests/sim/bit_tables/tables/suspension.inc"
};

const BitTable kTyreWearTable{
#include "tests/sim/bit_tables/tables/tyre_wear.inc"
};

const BitTable kAiSteerTable{
#include "tests/sim/bit_tables/tables/ai_steer.inc"
};

const BitTable kAiManoeuvreTable{
#include "tests/sim/bit_tables/tables/ai_manoeuvre.inc"
};

const BitTable kAiAimTable{
#include "tests/sim/bit_tables/tables/ai_aim.inc"
};

const BitTable kAiThrottleTable{
#include "tests/sim/bit_tables/tables/ai_throttle.inc"
};

const BitTable kTurboTable{
#include "tests/sim/bit_tables/tables/turbo.inc"
};

// An edge table stands apart from the plain one of the same subject: it has its own fragment and
// its own key, and nothing here joins the two. Making `turbo_edges.inc` again leaves `turbo.inc`
// as it was.
const BitTable kTurboEdgesTable{
#include "tests/sim/bit_tables/tables/turbo_edges.inc"
};

const BitTable kElectricTable{
#include "tests/sim/bit_tables/tables/electric.inc"
};

const BitTable kElectricEdgesTable{
#include "tests/sim/bit_tables/tables/electric_edges.inc"
};

const BitTable kAiCornerSpeedTable{
#include "tests/sim/bit_tables/tables/ai_corner_speed.inc"
};

const BitTable kTurboSpoolTable{
#include "tests/sim/bit_tables/tables/turbo_spool.inc"
};

const BitTable kTurboSpoolEdgesTable{
#include "tests/sim/bit_tables/tables/turbo_spool_edges.inc"
};

const BitTable kEngineTorquesTable{
#include "tests/sim/bit_tables/tables/engine_torques.inc"
};

const BitTable kPadSteeringTable{
#include "tests/sim/bit_tables/tables/pad_steering.inc"
};

const BitTable kSlipFadeTable{
#include "tests/sim/bit_tables/tables/slip_fade.inc"
};

const BitTable kWingTable{
#include "tests/sim/bit_tables/tables/wing.inc"
};

const BitTable kRumbleTable{
#include "tests/sim/bit_tables/tables/rumble.inc"
};

const BitTable kSteerForceTable{
#include "tests/sim/bit_tables/tables/steer_force.inc"
};

const BitTable kTyreEffectsTable{
#include "tests/sim/bit_tables/tables/tyre_effects.inc"
};

const BitTable kEngineSoundTable{
#include "tests/sim/bit_tables/tables/engine_sound.inc"
};

const BitTable kDrivingAidsTable{
#include "tests/sim/bit_tables/tables/driving_aids.inc"
};

// Of this table and the three after it, only the tangent's also has a plain table, under the key
// `tangent`. A key that ends in `_edges` therefore does not promise that the shorter name exists:
// asking for `atan` finds nothing.
const BitTable kAtanEdgesTable{
#include "tests/sim/bit_tables/tables/atan_edges.inc"
};

const BitTable kTangentEdgesTable{
#include "tests/sim/bit_tables/tables/tangent_edges.inc"
};

const BitTable kSineEdgesTable{
#include "tests/sim/bit_tables/tables/sine_edges.inc"
};

const BitTable kExpEdgesTable{
#include "tests/sim/bit_tables/tables/exp_edges.inc"
};

const BitTable kGearboxTable{
#include "tests/sim/bit_tables/tables/gearbox.inc"
};

const BitTable kGearChoiceTable{
#include "tests/sim/bit_tables/tables/gear_choice.inc"
};

const BitTable kCouplingTable{
#include "tests/sim/bit_tables/tables/coupling.inc"
};

const BitTable kCouplingEdgesTable{
#include "tests/sim/bit_tables/tables/coupling_edges.inc"
};

const BitTable kHybridRearTable{
#include "tests/sim/bit_tables/tables/hybrid_rear.inc"
};

const BitTable kHybridRearEdgesTable{
#include "tests/sim/bit_tables/tables/hybrid_rear_edges.inc"
};

const BitTable kHybridFrontTable{
#include "tests/sim/bit_tables/tables/hybrid_front.inc"
};

const BitTable kHybridFlowTable{
#include "tests/sim/bit_tables/tables/hybrid_flow.inc"
};

const BitTable kAiBrakingDistanceTable{
#include "tests/sim/bit_tables/tables/ai_braking_distance.inc"
};

const BitTable kDifferentialsTable{
#include "tests/sim/bit_tables/tables/differentials.inc"
};

const BitTable kDifferentialEdgesTable{
#include "tests/sim/bit_tables/tables/differential_edges.inc"
};

const BitTable kCurvesTable{
#include "tests/sim/bit_tables/tables/curves.inc"
};

const BitTable kConditionTable{
#include "tests/sim/bit_tables/tables/condition.inc"
};

// The doubled word is the naming rule at work and not a slip: the site is `kHybridTable`, and each
// constant here is the site's name with `Table` added. Its key and its fragment are plain
// `hybrid_table`.
const BitTable kHybridTableTable{
#include "tests/sim/bit_tables/tables/hybrid_table.inc"
};

const BitTable kConvertTable{
#include "tests/sim/bit_tables/tables/convert.inc"
};

const BitTable kConstantBlocksTable{
#include "tests/sim/bit_tables/tables/constant_blocks.inc"
};

const BitTable kClutchTable{
#include "tests/sim/bit_tables/tables/clutch.inc"
};

const BitTable kClutchEdgesTable{
#include "tests/sim/bit_tables/tables/clutch_edges.inc"
};

const BitTable kSteplessClutchTable{
#include "tests/sim/bit_tables/tables/stepless_clutch.inc"
};

const BitTable kPadPedalsTable{
#include "tests/sim/bit_tables/tables/pad_pedals.inc"
};

const BitTable kAiDecideTable{
#include "tests/sim/bit_tables/tables/ai_decide.inc"
};

const BitTable kPairPersistTable{
#include "tests/sim/bit_tables/tables/pair_persist.inc"
};

const BitTable kAiPaceTable{
#include "tests/sim/bit_tables/tables/ai_pace.inc"
};

const BitTable kAiStopZoneTable{
#include "tests/sim/bit_tables/tables/ai_stop_zone.inc"
};

const BitTable kBookkeepingTable{
#include "tests/sim/bit_tables/tables/bookkeeping.inc"
};

const BitTable kMadeGridTable{
#include "tests/sim/bit_tables/tables/made_grid.inc"
};

const BitTable kAxleStepTable{
#include "tests/sim/bit_tables/tables/axle_step.inc"
};

const BitTable kAxleStepEdgesTable{
#include "tests/sim/bit_tables/tables/axle_step_edges.inc"
};

const BitTable kAxleBuildsTable{
#include "tests/sim/bit_tables/tables/axle_builds.inc"
};

const BitTable kWallPushTable{
#include "tests/sim/bit_tables/tables/wall_push.inc"
};

const BitTable kPosedBodyTable{
#include "tests/sim/bit_tables/tables/posed_body.inc"
};

const BitTable kBodyAxesTable{
#include "tests/sim/bit_tables/tables/body_axes.inc"
};

// Three names begin alike: `stepless`, `stepless_edges` and `stepless_clutch`. All tables have the
// same type, so a path or an address copied from the wrong one still compiles; the mistake shows
// when the rows are played against bits that another site gave.
const BitTable kSteplessTable{
#include "tests/sim/bit_tables/tables/stepless.inc"
};

const BitTable kSteplessEdgesTable{
#include "tests/sim/bit_tables/tables/stepless_edges.inc"
};

const BitTable kAiGapClosingTable{
#include "tests/sim/bit_tables/tables/ai_gap_closing.inc"
};

const BitTable kMudFlapsTable{
#include "tests/sim/bit_tables/tables/mud_flaps.inc"
};

const BitTable kSquareContactTable{
#include "tests/sim/bit_tables/tables/square_contact.inc"
};

const BitTable kLowSpeedHoldTable{
#include "tests/sim/bit_tables/tables/low_speed_hold.inc"
};

const BitTable kAiHoldTable{
#include "tests/sim/bit_tables/tables/ai_hold.inc"
};

const BitTable kAiStopTable{
#include "tests/sim/bit_tables/tables/ai_stop.inc"
};

const BitTable kAiPairViewTable{
#include "tests/sim/bit_tables/tables/ai_pair_view.inc"
};

const BitTable kAiRubberBandTable{
#include "tests/sim/bit_tables/tables/ai_rubber_band.inc"
};

const BitTable kBodyAttitudeTable{
#include "tests/sim/bit_tables/tables/body_attitude.inc"
};

const BitTable kVu0TurnsTable{
#include "tests/sim/bit_tables/tables/vu0_turns.inc"
};

const BitTable kBrakeHeatTable{
#include "tests/sim/bit_tables/tables/brake_heat.inc"
};

const BitTable kSteerIndicatorsTable{
#include "tests/sim/bit_tables/tables/steer_indicators.inc"
};

const BitTable kSlipBytesTable{
#include "tests/sim/bit_tables/tables/slip_bytes.inc"
};

const BitTable kClassGripTable{
#include "tests/sim/bit_tables/tables/class_grip.inc"
};

const BitTable kSparkLaunchTable{
#include "tests/sim/bit_tables/tables/spark_launch.inc"
};

const BitTable kSparkFlightTable{
#include "tests/sim/bit_tables/tables/spark_flight.inc"
};

const BitTable kLeafThrowTable{
#include "tests/sim/bit_tables/tables/leaf_throw.inc"
};

const BitTable kLeafFlightTable{
#include "tests/sim/bit_tables/tables/leaf_flight.inc"
};

const BitTable kAeroTable{
#include "tests/sim/bit_tables/tables/aero.inc"
};

const BitTable kPlaneMotionTable{
#include "tests/sim/bit_tables/tables/plane_motion.inc"
};

const BitTable kHubMotionTable{
#include "tests/sim/bit_tables/tables/hub_motion.inc"
};

const BitTable kViewFollowTable{
#include "tests/sim/bit_tables/tables/view_follow.inc"
};

const BitTable kFreeWheelsTable{
#include "tests/sim/bit_tables/tables/free_wheels.inc"
};

const BitTable kBodyForcesTable{
#include "tests/sim/bit_tables/tables/body_forces.inc"
};

const BitTable kCrawlingMotionTable{
#include "tests/sim/bit_tables/tables/crawling_motion.inc"
};

const BitTable kDrawnPoseTable{
#include "tests/sim/bit_tables/tables/drawn_pose.inc"
};

// This is a second table beside `body_forces`, with rows and bits of its own. Neither stands in
// for the other when a key is missing.
const BitTable kQuietBodyForcesTable{
#include "tests/sim/bit_tables/tables/quiet_body_forces.inc"
};

const BitTable kTyreForcesTable{
#include "tests/sim/bit_tables/tables/tyre_forces.inc"
};

const BitTable kGroundFrameTable{
#include "tests/sim/bit_tables/tables/ground_frame.inc"
};

const BitTable kBumpStopsTable{
#include "tests/sim/bit_tables/tables/bump_stops.inc"
};

const BitTable kBumpWavesTable{
#include "tests/sim/bit_tables/tables/bump_waves.inc"
};

const BitTable kEffectPlanesTable{
#include "tests/sim/bit_tables/tables/effect_planes.inc"
};

const BitTable kRideForceTable{
#include "tests/sim/bit_tables/tables/ride_force.inc"
};

const BitTable kWheelSpeedsTable{
#include "tests/sim/bit_tables/tables/wheel_speeds.inc"
};

const BitTable kAiPursuitTable{
#include "tests/sim/bit_tables/tables/ai_pursuit.inc"
};

const BitTable kAiBlendTable{
#include "tests/sim/bit_tables/tables/ai_blend.inc"
};

const BitTable kGearRatiosTable{
#include "tests/sim/bit_tables/tables/gear_ratios.inc"
};

const BitTable kDriverSetsTable{
#include "tests/sim/bit_tables/tables/driver_sets.inc"
};

const BitTable kPlaneFramesTable{
#include "tests/sim/bit_tables/tables/plane_frames.inc"
};

const BitTable kGridPlacesTable{
#include "tests/sim/bit_tables/tables/grid_places.inc"
};

const BitTable kPhysicsBlocksTable{
#include "tests/sim/bit_tables/tables/physics_blocks.inc"
};

const BitTable kRaceConfigTable{
#include "tests/sim/bit_tables/tables/race_config.inc"
};

// This table and the next are defined last, yet the list below names them between `square_contact`
// and `low_speed_hold`. The order of the definitions is free, because the list takes their
// addresses by name; they need only stand above the function that uses them.
const BitTable kRoadTriangleTable{
#include "tests/sim/bit_tables/tables/road_triangle.inc"
};

const BitTable kAiArcTable{
#include "tests/sim/bit_tables/tables/ai_arc.inc"
};

}  // namespace

// Finds the table by comparing names from the top of the list and never fails outright: an
// unlisted name yields an empty table. A new site thus needs three things here: its fragment, a
// constant that includes it, and a pair in the list. If the pair is forgotten the source still
// compiles, and the lookup behaves as if the table had never been made.
const BitTable& bit_table(std::string_view site) {
    // The list holds addresses, so building it copies no table. The pair type is spelled out
    // because it cannot be deduced from nested braces, while the length is counted from the
    // entries. The compiler checks that each constant exists but cannot check the text beside it:
    // a misspelt key compiles and leaves its table out of reach under the right name. The keys are
    // views of string literals, which last as long as the program.
    static const auto kTables = std::to_array<std::pair<std::string_view, const BitTable*>>({
        {"wall_strike", &kWallStrikeTable},
        {"wall_slide", &kWallSlideTable},
        {"wall_impulse", &kWallImpulseTable},
        {"car_contact", &kCarContactTable},
        {"pair_impulse", &kPairImpulseTable},
        {"moving_start", &kMovingStartTable},
        {"event_figures", &kEventFiguresTable},
        {"hybrid_lateral", &kHybridLateralTable},
        {"tangent", &kTangentTable},
        {"suspension", &kSuspensionTable},
        {"tyre_wear", &kTyreWearTable},
        {"ai_steer", &kAiSteerTable},
        {"ai_manoeuvre", &kAiManoeuvreTable},
        {"ai_aim", &kAiAimTable},
        {"ai_throttle", &kAiThrottleTable},
        {"turbo", &kTurboTable},
        {"turbo_edges", &kTurboEdgesTable},
        {"electric", &kElectricTable},
        {"electric_edges", &kElectricEdgesTable},
        {"ai_corner_speed", &kAiCornerSpeedTable},
        {"turbo_spool", &kTurboSpoolTable},
        {"turbo_spool_edges", &kTurboSpoolEdgesTable},
        {"engine_torques", &kEngineTorquesTable},
        {"pad_steering", &kPadSteeringTable},
        {"slip_fade", &kSlipFadeTable},
        {"wing", &kWingTable},
        {"rumble", &kRumbleTable},
        {"steer_force", &kSteerForceTable},
        {"tyre_effects", &kTyreEffectsTable},
        {"engine_sound", &kEngineSoundTable},
        {"driving_aids", &kDrivingAidsTable},
        {"atan_edges", &kAtanEdgesTable},
        {"tangent_edges", &kTangentEdgesTable},
        {"sine_edges", &kSineEdgesTable},
        {"exp_edges", &kExpEdgesTable},
        {"gearbox", &kGearboxTable},
        {"gear_choice", &kGearChoiceTable},
        {"coupling", &kCouplingTable},
        {"coupling_edges", &kCouplingEdgesTable},
        {"hybrid_rear", &kHybridRearTable},
        {"hybrid_rear_edges", &kHybridRearEdgesTable},
        {"hybrid_front", &kHybridFrontTable},
        {"hybrid_flow", &kHybridFlowTable},
        {"ai_braking_distance", &kAiBrakingDistanceTable},
        {"differentials", &kDifferentialsTable},
        {"differential_edges", &kDifferentialEdgesTable},
        {"curves", &kCurvesTable},
        {"condition", &kConditionTable},
        {"hybrid_table", &kHybridTableTable},
        {"convert", &kConvertTable},
        {"constant_blocks", &kConstantBlocksTable},
        {"clutch", &kClutchTable},
        {"clutch_edges", &kClutchEdgesTable},
        {"stepless_clutch", &kSteplessClutchTable},
        {"pad_pedals", &kPadPedalsTable},
        {"ai_decide", &kAiDecideTable},
        {"pair_persist", &kPairPersistTable},
        {"ai_pace", &kAiPaceTable},
        {"ai_stop_zone", &kAiStopZoneTable},
        {"bookkeeping", &kBookkeepingTable},
        {"made_grid", &kMadeGridTable},
        {"axle_step", &kAxleStepTable},
        {"axle_step_edges", &kAxleStepEdgesTable},
        {"axle_builds", &kAxleBuildsTable},
        {"wall_push", &kWallPushTable},
        {"posed_body", &kPosedBodyTable},
        {"body_axes", &kBodyAxesTable},
        {"stepless", &kSteplessTable},
        {"stepless_edges", &kSteplessEdgesTable},
        {"ai_gap_closing", &kAiGapClosingTable},
        {"mud_flaps", &kMudFlapsTable},
        {"square_contact", &kSquareContactTable},
        {"road_triangle", &kRoadTriangleTable},
        {"ai_arc", &kAiArcTable},
        {"low_speed_hold", &kLowSpeedHoldTable},
        {"ai_hold", &kAiHoldTable},
        {"ai_stop", &kAiStopTable},
        {"ai_pair_view", &kAiPairViewTable},
        {"ai_rubber_band", &kAiRubberBandTable},
        {"body_attitude", &kBodyAttitudeTable},
        {"vu0_turns", &kVu0TurnsTable},
        {"brake_heat", &kBrakeHeatTable},
        {"steer_indicators", &kSteerIndicatorsTable},
        {"slip_bytes", &kSlipBytesTable},
        {"class_grip", &kClassGripTable},
        {"spark_launch", &kSparkLaunchTable},
        {"spark_flight", &kSparkFlightTable},
        {"leaf_throw", &kLeafThrowTable},
        {"leaf_flight", &kLeafFlightTable},
        {"aero", &kAeroTable},
        {"plane_motion", &kPlaneMotionTable},
        {"hub_motion", &kHubMotionTable},
        {"view_follow", &kViewFollowTable},
        {"free_wheels", &kFreeWheelsTable},
        {"body_forces", &kBodyForcesTable},
        {"crawling_motion", &kCrawlingMotionTable},
        {"drawn_pose", &kDrawnPoseTable},
        {"quiet_body_forces", &kQuietBodyForcesTable},
        {"tyre_forces", &kTyreForcesTable},
        {"ground_frame", &kGroundFrameTable},
        {"bump_stops", &kBumpStopsTable},
        {"bump_waves", &kBumpWavesTable},
        {"effect_planes", &kEffectPlanesTable},
        {"ride_force", &kRideForceTable},
        {"wheel_speeds", &kWheelSpeedsTable},
        {"ai_pursuit", &kAiPursuitTable},
        {"ai_blend", &kAiBlendTable},
        {"gear_ratios", &kGearRatiosTable},
        {"driver_sets", &kDriverSetsTable},
        {"plane_frames", &kPlaneFramesTable},
        {"grid_places", &kGridPlacesTable},
        {"physics_blocks", &kPhysicsBlocksTable},
        {"race_config", &kRaceConfigTable},
    });
    // It is static because the function returns a reference, and a plain local would be gone by
    // the time the caller read it. A constant without an initialiser also asks something of
    // `BitTable`: its members need default values, or the type a default constructor of its own. A
    // member added without either stops this line from compiling.
    static const BitTable kNone;
    // The search is linear and the list need not be sorted. Both names are bound by reference to
    // the pair, so nothing is copied on the way. Were a key listed twice, the first would win and
    // the second would never be reached.
    for (const auto& [name, table] : kTables) {
        // The whole name has to match, letter case included. Asking for `turbo` passes fifteen
        // other keys and stops at the sixteenth; `turbo_edges`, the next one, shares its beginning
        // but would not have matched.
        if (name == site) {
            // The caller gets the constant itself and not a copy, so the reference holds for as
            // long as the program runs its tests, and asking twice gives the same object.
            return *table;
        }
    }
    // A name that matches no key ends here, an empty one included, since no key is empty. All such
    // names share this one object, and the caller is not told by an error or a null: it has to see
    // from the contents that there is no table, or it would take a misspelt site for one with
    // nothing recorded.
    return kNone;
}

}  // namespace trov::test
