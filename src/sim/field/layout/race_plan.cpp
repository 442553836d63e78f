/*
 * Settles which program and course a race uses, then passes the plan on to be finished from a
 * record if the options hold one, or as a live race if not.
 */
#include "sim/field/layout/race_plan.h"

#include "core/text/strings.h"
#include "sim/field/program/program_choice.h"
#include "sim/field/source/course_cache.h"
#include "sim/record/race_record.h"

namespace trov::race {
namespace {

using sim::exact::ProgramData;

// The disc's own program is shared as it is unless other rules are forced. Forcing the rules that
// it already has still builds new data if the program reports itself as changed.
std::shared_ptr<const ProgramData> program_under_rules(const ExactFieldOptions& options) {
    if (!options.program) {
        throw FieldError("the exact core needs the disc's program tables");
    }
    const ProgramData& disc = *options.program;
    const sim::Program rules = options.rules_program;
    if (!options.force_rules || (rules == disc.behaviour.program && !disc.changed())) {
        return options.program;
    }
    if (!disc.can_behave(sim::Behaviour::of(rules))) {
        throw FieldError(strprintf("%s rules on the %s program", sim::program_name(rules),
                                   sim::program_name(disc.program)));
    }
    return std::make_shared<const ProgramData>(forced_program_data(disc, rules));
}

// Turns any standard exception into a FieldError, so that a course that fails to load is reported
// like other planning failures.
std::shared_ptr<const sim::exact::RaceCourse> load_course(const ExactFieldOptions& options,
                                                          const ProgramData& program) {
    try {
        return exact_course(course_bytes(options), options.course_name, program);
    } catch (const std::exception& failure) {
        throw FieldError(std::string("exact course: ") + failure.what());
    }
}

}  // namespace

// The program comes first because loading the course needs it.
RacePlan plan_race(const data::CarDatabase& db, const FieldConfig& config) {
    RacePlan plan;
    plan.program = program_under_rules(config.options);
    plan.setup.course = load_course(config.options, *plan.program);
    if (config.options.playback) {
        plan_played_race(db, config, plan);
    } else {
        plan_live_race(db, config, plan);
    }
    return plan;
}

// The span points into the options' file, so it must not outlive that.
ByteSpan course_bytes(const ExactFieldOptions& options) {
    return options.course_file ? ByteSpan(*options.course_file) : ByteSpan();
}

}  // namespace trov::race
