/*
 * Turns release and rule numbers into the names used in messages. Both functions index a table by
 * the enumerator's value and check the range first, so a number from outside, such as one read
 * from a record, can't read past the table.
 */
#include "sim/program/rule.h"

#include <array>

namespace trov::sim {
namespace {

// In the order of `Program`: entry 1 is PAL because `Program::pal` is 1.
constexpr std::array<const char*, kProgramCount> kProgramNames = {
    "NTSC-U", "PAL", "NTSC-J", "Vexlin 1", "Vexlin 2", "Vexlin 3", "Vexlin 4", "Vexlin 5",
};

// In the order of `Rule`, so entry 24 is `Rule::atan2f`. A new rule needs its name at the same
// position and a larger `kRuleCount`. Too many names fail to compile, but too few leave null
// pointers at the end, which the range check does not catch.
constexpr std::array<const char*, kRuleCount> kRuleNames = {
    "the rubber band",
    "the i.LINK battle's catch-up cap",
    "the AI's oversteer indicator",
    "the pad vibration",
    "the steering-wheel force",
    "the licence test's stop",
    "the lap record",
    "the machine test's top speed",
    "the records' lock",
    "the lap time",
    "the sector time",
    "the sector difference",
    "the lap difference",
    "the angle wrap",
    "the run-up start",
    "the battle's start",
    "the battle's catch-up setting",
    "the battle's tyre wear setting",
    "the car's draw mode",
    "the replay's lap-start restore",
    "the collision commit",
    "the wall friction",
    "the wall push-out",
    "the free run's lap check",
    "atan2f",
    "the float-to-double conversion",
    "the engine condition factor",
    "the slip angle's direction",
    "the spec builder",
    "the collision body's outline",
    "the computer drivers' spread",
    "the moving start",
    "the ground query's height off the road",
    "the gear part's spec",
    "the drive layout",
    "the driveline block",
    "the AWD coupling gain",
    "the AI's driveline class",
    "the axle step",
    "the pad's clutch request",
    "the pad's control frame",
    "the driver input phase",
    "the AI's outputs",
    "the AI's decision",
    "the AI's traffic step",
    "the AI's braking",
    "the ASCC",
    "the tyre effects",
    "a pair's closing speed",
    "the AI's contact intensity",
    "the run-on after a finish",
    "the parameter converter",
    "the aids' choice",
    "the pad recorder's store",
    "the collision step's stuck nudge",
    "the soft doubles",
    "the layout 7 car's step",
    "special car 1's mood",
    "special car 1's stop count",
    "special car 2's wing",
    "the single race's flying start",
    "the stop zone's set-up",
    "the pod race's rule",
    "the pod race's line",
    "special car 1's springs",
    "the collision report",
    "the pass-by states",
    "the licence test's judge",
    "the leaf maker",
    "the sparks' emission",
};

}  // namespace

const char* program_name(Program program) {
    const auto index = static_cast<std::size_t>(program);
    // An unknown value falls back on entry 0, so the result can always be printed but does not
    // show that the value was unknown.
    return kProgramNames[index < kProgramCount ? index : 0];
}

const char* rule_name(Rule rule) {
    const auto index = static_cast<std::size_t>(rule);
    // Unlike `program_name`, this makes an unknown value visible.
    return index < kRuleCount ? kRuleNames[index] : "?";
}

}  // namespace trov::sim
