#pragma once

#include "core/callback/function_ref.h"
#include "sim/race/flow/driver_tasks.h"
#include "sim/race/flow/race_event.h"
#include "sim/race/flow/race_flow.h"
#include "sim/race/flow/standings.h"

namespace trov::sim::exact {

/// What the flow asks of the race that runs it, for the one step that it lends them to. An empty
/// hook is skipped.
struct RaceFlowHooks {
    /// Steps every car but the first once more.
    FunctionRef<void()> extra_step;
    FunctionRef<void(int car, Snapshot&)> save_body;
    FunctionRef<void(int car, const Snapshot&)> restore_body;
};

struct PitInputs {
    bool pits_on = false;
    bool force_stop = false;  ///< A car stops at its box even with nothing to change.
    WearParams wear;
};

struct PitEvent {
    RaceEvent::Notice kind = RaceEvent::kEnteredPits;
    std::int32_t car = 0;
};

/// Everything that one step of the flow works on. The race lends it all for that step.
struct FlowStep {
    std::span<Car> cars;
    RaceFlowInputs inputs;  ///< A copy: an extra step must not change it under this one.
    RaceFlow& flow;
    RunningOrder& order;
    const AiPlan& plan;
    const RaceConfig& config;
    const PitInputs& pit;
    std::span<const std::uint8_t> contact;  ///< By car: it touched anything in this step.
    std::span<const std::uint8_t> wall;     ///< By car: it touched a wall.
    bool full_step = true;
    std::vector<RaceEvent>& events;
    std::vector<PitEvent>& flow_list;
    RaceFlowHooks hooks;

    Conductor mode() const { return inputs.conductor; }
    Program follows(Rule rule) const { return inputs.behaviour.follows(rule); }
    bool player_drives() const { return inputs.player_drive == kPlayerDrives; }

    Crossing crossing(ee::F fraction) const {
        return Crossing::at(fraction, flow.clock, inputs.behaviour);
    }

    void emit(RaceEvent::Kind kind, int car) { events.push_back({kind, car}); }

    void emit_timed(RaceEvent::Kind kind, int car, std::int32_t value = 0) {
        events.push_back(RaceEvent::timed(kind, car, value));
    }

    void show(Car& car, HudMessage message) const {
        hud_message(car, inputs.hud_durations, message);
    }

    void end_run(Car& car, RunEnd how) const {
        end_of_run(car, how, config, inputs.player_drive, plan);
    }
};

/// Visits the cars in running order: progress, lines crossed, messages and the pit lane. An extra
/// step leaves out the leader.
void tick_flow(FlowStep& step);

/// For a car going the wrong way: the warning comes on above 5 km/h, unless the car touches
/// something or the AI drives it, and goes off below 3.
void warn_wrong_way(FlowStep& step, Car& car, bool contact);

}  // namespace trov::sim::exact
