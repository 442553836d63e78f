/*
 * Advances the race by one tick. Pads become car inputs, the cars move up to the collision,
 * `contacts` settles that, the tick is finished, and the flow then judges laps, pits and the
 * race's end. The flow may ask for an extra step, which enters `run` again in the middle of the
 * full one and moves every car but the first. Lists of events and hits are therefore cleared once
 * per tick, not once per run.
 */
#include <algorithm>

#include "core/ee/divider.h"
#include "course/road.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/ai/relations/rubber_band.h"
#include "sim/car/feedback/effects.h"
#include "sim/program/program_data.h"
#include "sim/race/exact_race.h"
#include "sim/race/flow/step/race_modes.h"
#include "sim/race/flow/step/timing.h"
#include "sim/race/prefetch.h"
#include "sim/race/tick_code.h"
#include "sim/tick/tick.h"

namespace trov::sim::exact {
namespace {

/// Below the frame of a tick's start; a six-car tick reads about 2 KiB of it.
constexpr std::size_t kTickStack = 4096;

}  // namespace

void ExactRace::step(std::span<const PadFrame> pads) {
    fetch_ahead();
    clear_outputs();
    // The countdown goes first because `run` hands its remaining ticks to the cars and the flow.
    race_info_frame(start, events, program->behaviour.steps);
    run(pads, Step::full);
    // Taken before the sparks draw, so it does not depend on what they use up.
    random_after_step = random.state;
    spark_frame();
}

void ExactRace::race_step(std::span<const PadFrame> pads) {
    fetch_ahead();
    clear_outputs();
    run(pads, Step::full);
}

/// A game steps one tick a frame, after the frame's drawing and sound have taken the caches. The
/// tick would then wait on the lines of its code, its cars and bodies and the tables it always
/// reads one after another, as it reaches them; asked for here, they come from memory together.
void ExactRace::fetch_ahead() const {
    prefetch_lines(tick_code(), Prefetch::code);
    prefetch_lines(std::as_bytes(std::span(cars)), Prefetch::write);
    prefetch_lines(std::as_bytes(std::span(contacts.bodies)), Prefetch::write);
    prefetch_lines(std::as_bytes(std::span(&ee::units::counted::kNextDigits, 1)), Prefetch::read);
    prefetch_lines(thread_storage(), Prefetch::write);
    prefetch_lines(stack_below(kTickStack), Prefetch::write);
}

// Clearing keeps the reserved room. `applied_events_` is an index into the recorder events, so the
// two must be reset together.
void ExactRace::clear_outputs() {
    events.clear();
    flow_list.clear();
    puffs.clear();
    contacts.hits.clear();
    contacts.pair_contacts.clear();
    flow.recorder_events.clear();
    applied_events_ = 0;
}

void ExactRace::run(std::span<const PadFrame> pads, Step kind) {
    // An extra step enters `run` again while these two loans are still held.
    const TableLoan<RecentPairShapes::Table> shapes = pair_shapes_.lend();
    const TableLoan<RecentAiArcs::Table> arcs = ai_arcs_.lend();
    constants.prep.start_count = flow_inputs.hold = start.ticks;
    const bool go = race_flow_gate(cars, flow_inputs.player_drive, flow_gate_scale);
    // The extra step ends inside the full one, and must not replace the full step's answer.
    if (kind == Step::full) {
        advanced = go;
    }
    if (go) {
        advance_cars(pads, kind);
    }
    // Zero means that nothing is counting. The count also falls while the gate holds the cars, and
    // once more in an extra step.
    if (flow.run_on != 0 && --flow.run_on == 0) {
        events.push_back({RaceEvent::Kind::run_on_over});
    }
    pass_by_step(pass_by, proximity, cars.size(), fifty_steps(program->behaviour));
}

void ExactRace::advance_cars(std::span<const PadFrame> pads, Step kind) {
    // The first car sits out an extra step.
    const std::size_t first = kind == Step::extra ? 1 : 0;
    for (std::size_t i = first; i < cars.size(); ++i) {
        // All inputs are gathered before any car moves, so no car sees another's new state. This
        // is also the one place in a step that fetches pads, as each fetch moves the recordings
        // on.
        car_inputs_[i] = inputs_of(i, device_frame(i, i < pads.size() ? pads[i] : PadFrame{}));
    }
    const std::span<Car> moving = std::span(cars).subspan(first);
    const std::span<const CarInputs> inputs = std::span(car_inputs_).subspan(first);
    const auto after_chassis = [this, first](int car, const ChassisOutputs& outputs, Vu0Random&) {
        // The tick numbers cars within `moving`, so in an extra step its car 0 is the race's car
        // 1.
        emit(first + car, outputs);
    };
    const CoursePlan plan(course->ai_course, constants.prep.wear, &flow.stop_zone,
                          course->query.get());

    tick_until_collision(moving, inputs, constants, plan);
    // It gets the whole field along with `first`, because bodies are found by the car's place in
    // the race.
    contacts.collide(cars, posed_, first, mode, constants.later.tables);
    tick_after_collision(moving, inputs, constants, kind == Step::full ? &proximity : nullptr,
                         random, after_chassis);
    flow_after(plan, pads, kind);
}

PadFrame ExactRace::device_frame(std::size_t car, const PadFrame& pad) {
    if (!recorders) {
        return pad;
    }
    PadFrame used = pad;
    if (static_cast<int>(car) == ghost_car) {
        used = no_ghost ? pad : recorders->ghost_frame();
    } else if (car == 0) {
        used = recorders->player_frame(pad);
    }
    if (car == 0 && mode == Conductor::free_run && !cars[0].ghost) {
        // The lap recording takes the pad that the car was really given, not the one passed in.
        recorders->lap_frame(used);
    }
    return used;
}

CarInputs ExactRace::inputs_of(std::size_t index, const PadFrame& pad) const {
    const Car& car = cars[index];
    const collide::exact::Body& body =
        contacts.bodies[std::min<std::size_t>(car.index, cars.size() - 1)];
    const bool draws_for_logger =
        logger_run && car.behaviour.follows(Rule::car_draw_mode) != Program::ntsc_j;
    const Program judge = program->behaviour.follows(Rule::licence_test_judge);
    return {
        .pad = pad,
        .ai = {.start_count = static_cast<std::uint32_t>(start.ticks),
               .race_clock = flow.clock,
               .front_wall = body.hit_front,
               .rear_wall = body.hit_rear,
               .course_category = course_category,
               .config_mode = config_bytes[config_at::kRunUp]},
        .has_pits = has_pits(mode),
        .pit_box_heading = pit_box_heading(course->ai_course, car.pit_box),
        .draw_a = draws_for_logger ? logger_run : 0,
        .draw_b = draws_for_logger ? 0 : draw_word,
        .pit = {has_pits(mode), pit_mode(mode, course_category, judge), flow_inputs.player_drive},
        .posed = posed_[index]};
}

void ExactRace::emit(int car, const ChassisOutputs& outputs) {
    if (!smoke_) {
        return;
    }
    // A wheel's request is made only when its tyre smokes or throws leaves: most show neither.
    const TyreEffectRequests& requests = outputs.effects;
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        const bool smokes = smoke_->smokes(requests.surface(wheel), requests.smoke_emit(wheel));
        const bool throws_leaves = requests.flags(wheel) & course::road_flag::leaves;
        if (!smokes && !throws_leaves) {
            continue;
        }
        const TyreEffect tyre = requests[wheel];
        if (smokes) {
            // The dereference relies on `smokes` having just said yes for this wheel. Smoke draws
            // from the generator before the leaves do, and swapping them would change both.
            puffs.push_back(*smoke_->smoke(car, tyre, random));
        }
        if (throws_leaves) {
            sparks.leaf(tyre, course_velocity(cars[car]), random);
        }
    }
}

void ExactRace::flow_after(const AiPlan& plan, std::span<const PadFrame> pads, Step kind) {
    // The flow reads the recorders' state from `flow_inputs`, so this has to be current before
    // `tick_flow`.
    show_recorders_to_flow();
    const auto extra = [this, pads] { extra_step(pads); };
    const auto save = [this](int car, Snapshot& snapshot) { contacts.save_body(car, snapshot); };
    const auto restore = [this](int car, const Snapshot& snapshot) { restore_body(car, snapshot); };
    FlowStep step = {.cars = cars,
                     .inputs = flow_inputs,
                     .flow = flow,
                     .order = order,
                     .plan = plan,
                     .config = config_bytes,
                     .pit = pit_inputs,
                     .contact = contacts.contact,
                     .wall = contacts.wall,
                     .full_step = kind == Step::full,
                     .events = events,
                     .flow_list = flow_list,
                     .hooks = {.extra_step = extra, .save_body = save, .restore_body = restore}};
    tick_flow(step);
    // Picks up the events that no extra step has applied yet.
    apply_recorder_events();

    const ee::F lap_length = course->query->length;
    // An extra step lies within a full one, so these are left to the full step, which does them
    // once per tick.
    if (kind == Step::full) {
        race_mode_display(step);
        race_mode_clock(step);
        gap_matrix(cars, lap_length, gaps);
        race_ranking(cars, order, mode);
    }
    // It runs after the ranking and so works from the new order; in an extra step it uses the
    // order as it stands.
    rubber_band(cars, std::span(order).first(cars.size()), catch_up_.mode, catch_up_.params,
                lap_length, catch_up_.cap);
}

void ExactRace::show_recorders_to_flow() {
    constexpr int kLastLoggedCar = 7;
    if (!recorders) {
        return;
    }
    const auto show = [this](int car, const ControlManager& stream) {
        set_logger_input(car, stream.recorder.count, stream.kind == ControlManager::kPoolSameStore);
    };
    flow_inputs.solo = recorders->inputs(program->behaviour);
    show(0, recorders->run_stream);
    // A ghost in another place is not shown to the flow as a logged car.
    if (ghost_car >= 1 && ghost_car <= kLastLoggedCar) {
        show(ghost_car, recorders->ghost_stream);
    }
}

void ExactRace::extra_step(std::span<const PadFrame> pads) {
    // Cars without a pad keep an empty frame. The copy lets the callback rewrite pads without
    // touching the caller's.
    std::array<PadFrame, kMaxCars> copies{};
    std::copy_n(pads.begin(), std::min(pads.size(), copies.size()), copies.begin());
    const std::span<PadFrame> frames = std::span(copies).first(cars.size());
    if (extra_step_pads) {
        extra_step_pads(frames);
    }
    // The recorders must have taken in what the flow has raised so far, because `run` is about to
    // ask them for pads.
    apply_recorder_events();
    run(frames, Step::extra);
}

void ExactRace::apply_recorder_events() {
    // The index outlives the call, so no event is applied twice. If an extra step applies two
    // events and a third follows, the call after `tick_flow` starts at the third.
    while (recorders && applied_events_ < flow.recorder_events.size()) {
        const RecorderEvent& event = flow.recorder_events[applied_events_++];
        recorders->apply(event);
        if (event.kind == RecorderEvent::Kind::best_as_ghost && recorders->ghost_allowed) {
            flow.ghost_beaten = 0;
            give_laps_to_ghost();
        }
    }
}

// Makes the player's times the ghost's own: the ghost's entry is closed, its lap count is 0, and
// the total and lap times are copies.
void ExactRace::give_laps_to_ghost() {
    if (ghost_car < 1 || ghost_car >= std::ssize(flow.entries)) {
        return;
    }
    const EntryRecords& player = flow.entries[0];
    EntryRecords& ghost = flow.entries[ghost_car];
    ghost.closed = 1;
    ghost.laps = 0;
    ghost.dropped = player.dropped;
    ghost.total = player.total;
    ghost.lap_times = player.lap_times;
}

void ExactRace::spark_frame() {
    if (!any_spark_points && !sparks.leaves_on) {
        return;
    }
    for (std::size_t i = 0; any_spark_points && i < cars.size(); ++i) {
        // A posed car throws no sparks.
        if (!posed_[i]) {
            const bool is_drawn = draw_mode(cars[i], logger_run, draw_word) > 1;
            sparks.emit(cars[i], spark_points[i], *course->query, is_drawn, random);
        }
    }
    // Runs once for the whole field, also when only the leaves are on.
    sparks.update(particle_dt(program->behaviour), random);
}

}  // namespace trov::sim::exact
