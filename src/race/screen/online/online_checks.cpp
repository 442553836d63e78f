// What this machine checks of the others' cars beyond their motion: that a reported finish is one
// the car could run and was seen, that no car stays inside another, and the bodies by which the
// session judges the contacts that others report.

#include "core/ee/float.h"
#include "core/log/log.h"
#include "net/session/session.h"
#include "race/screen/online/online_race.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"
#include "sim/field/race_field.h"
#include "sim/race/exact_race.h"

namespace trov::race_screen {
namespace {

/// As the speed check has it: no car goes faster than its top speed by this share and slack.
constexpr double kSpeedMargin = 1.15;
constexpr double kSpeedSlack = 4;
/// The racing line through the corners is shorter than the course's own length.
constexpr double kShortestLine = 0.75;

}  // namespace

double OnlineRace::least_finish_time(const OnlineRun& run, int slot) const {
    const double lap = run.track != nullptr ? run.track->length() : 0;
    const int laps = session_->settings().laps;
    const auto at = static_cast<std::size_t>(slot);
    if (lap <= 0 || laps <= 0 || at >= state_.top_speeds.size()) {
        return 0;
    }
    const double fastest = state_.top_speeds[at] * kSpeedMargin + kSpeedSlack;
    return kShortestLine * laps * lap / fastest;
}

void OnlineRace::check_finish(const OnlineRun& run, int slot) {
    const auto at = static_cast<std::size_t>(slot);
    if (at >= state_.finish_times.size() || state_.finish_times[at] < 0 ||
        at >= state_.plausibility.size()) {
        return;
    }
    const double reported = state_.finish_times[at];
    race::Plausibility& check = state_.plausibility[at];
    const race::Plausibility::Finish finish = check.finish(reported);
    if (finish == race::Plausibility::Finish::waiting) {
        return;
    }
    state_.finish_times[at] = -1;
    if (finish == race::Plausibility::Finish::unseen) {
        // The car's own crossing, as this machine saw it, stands in the results.
        if (const auto flag =
                check.fire(net::FlagKind::finish_unseen, check.finish_gap(reported))) {
            report_flag(slot, static_cast<std::uint8_t>(flag->first), flag->second);
        }
        return;
    }
    run.field->online().set_finish(slot, reported);
}

void OnlineRace::tell_bodies(const OnlineRun& run) {
    const sim::exact::ExactRace* race = race::exact_race_of(*run.field);
    if (bodies_told_ || race == nullptr || race->contacts.bodies.size() != race->cars.size()) {
        return;
    }
    bodies_told_ = true;
    const auto body_of = [race](std::size_t entry) {
        const sim::exact::Params& p = race->cars[entry].p;
        return net::CarBody{.mass = ee::to_host(race->contacts.bodies[entry].mass),
                            .front = ee::to_host(p.body_front),
                            .rear = ee::to_host(p.body_rear),
                            .width = ee::to_host(p.body_width)};
    };
    if (session_->self_id() >= 0) {
        session_->race().describe_car(static_cast<std::uint8_t>(session_->self_id()), body_of(0));
    }
    for (std::size_t slot = 0; slot < state_.net_ids.size() && slot + 1 < race->cars.size();
         ++slot) {
        session_->race().describe_car(static_cast<std::uint8_t>(state_.net_ids[slot]),
                                      body_of(slot + 1));
    }
}

void OnlineRace::watch_shadows(const OnlineRun& run) {
    // Past the line the cars stop where they may, and none races any more.
    if (run.finished) {
        return;
    }
    const double step = 1 / run.field->tick_hz();
    for (int slot = 0; slot < run.field->opponents().count() && slot < std::ssize(state_.net_ids);
         ++slot) {
        const auto at = static_cast<std::size_t>(slot);
        const bool reported = at < state_.finish_times.size() && state_.finish_times[at] >= 0;
        const bool passes_through = at < state_.ghosted.size() && state_.ghosted[at] &&
                                    run.field->race_time() >= kGhostStartSeconds;
        if (state_.local_cpu[at] || run.field->online().retired(slot) || reported ||
            run.field->online().observed_finish(slot) >= 0 ||
            !shadows_.watch(*run.field, slot, step, state_.local_cpu, passes_through)) {
            continue;
        }
        log_message(LogLevel::info, "Online: %s stays inside a car of ours; a ghost from now on",
                    state_.slot_names[at].c_str());
        state_.ghosted.resize(state_.net_ids.size(), false);
        state_.ghosted[at] = true;
        run.field->online().set_ghost(slot, true);
        report_flag(slot, static_cast<std::uint8_t>(net::FlagKind::inside_another),
                    static_cast<float>(run.field->race_time()));
    }
}

}  // namespace trov::race_screen
