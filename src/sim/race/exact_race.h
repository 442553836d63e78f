#pragma once

#include <functional>
#include <optional>

#include "sim/ai/relations/pass_by.h"
#include "sim/ai/relations/proximity.h"
#include "sim/course/ai_stretch.h"
#include "sim/race/contacts.h"
#include "sim/race/countdown.h"
#include "sim/race/flow/step/flow_step.h"
#include "sim/race/race_course.h"
#include "sim/race/race_setup.h"
#include "sim/race/solo/solo_recorders.h"
#include "sim/race/tyre_smoke.h"

namespace trov::sim::exact {

/// One bit-exact race of up to 32 cars. The same setup, pads and outside changes always give the
/// same race.
///
/// Its state is open for the race field to read, and for records to hash and restore. It is built
/// and stepped on one thread, and everything but `step` is called between steps. It points into
/// itself, so it stays where it was built.
class ExactRace {
public:
    /// Throws std::runtime_error for a setup that cannot be raced.
    explicit ExactRace(const RaceSetup& setup);
    ExactRace(const ExactRace&) = delete;
    ExactRace& operator=(const ExactRace&) = delete;

    /// Advances the race by one tick. Cars beyond `pads` get an idle pad.
    void step(std::span<const PadFrame> pads);

    /// A tick without the countdown and the particles.
    void race_step(std::span<const PadFrame> pads);

    /// The pad that a car really uses. It moves the recordings on by a frame.
    PadFrame device_frame(std::size_t car, const PadFrame& pad);

    void start_countdown() { start.armed = 1; }
    void set_start_count(int ticks) { start.ticks = ticks; }
    void set_start_type(int type) { start.type = flow_inputs.start_type = type; }
    void set_flow_byte(std::uint8_t player_drive) { flow_inputs.player_drive = player_drive; }

    /// Cars beyond the 32 are ignored.
    void set_logger_input(int car, std::uint32_t frames, bool single_lap);

    /// Puts the player and the ghost back to a logger mark; false when the player has none such.
    bool logger_jump(int mark);

    /// For a car that has just been restored from the snapshot.
    void restore_body(int car, const Snapshot& snapshot);

    void close_recordings(bool lap_too);

    // These throw std::out_of_range for a car that the race does not have.

    /// A posed car is not simulated: `pose` places it, and it only takes part in collisions.
    void set_posed(int car, bool is_posed) { posed_.at(car) = is_posed; }
    bool posed(int car) const { return posed_.at(car) != 0; }
    void pose(int car, const Car& from) { pose_motion(cars.at(car), from); }
    static void pose_motion(Car& to, const Car& from);

    /// An impulse (jx, jy) at the point (px, py) of the cars' plane.
    void apply_impulse(int car, ee::F px, ee::F py, ee::F jx, ee::F jy);

    /// Hands a car to the AI, unless it has no line to follow, and back to its own driver.
    bool drive_on(int car);
    void hand_back(int car);
    void end_run(int car, RunEnd how);

    // What the race was set up as.
    const std::shared_ptr<const RaceCourse> course;
    const std::shared_ptr<const ProgramData> program;
    const Conductor mode;
    const std::uint8_t course_category;
    const std::uint32_t logger_run;
    const std::uint32_t draw_word;
    RaceConfig config_bytes;
    RaceInputs constants;
    RaceFlowInputs flow_inputs;
    PitInputs pit_inputs;
    std::vector<std::vector<SparkPoint>> spark_points;
    bool any_spark_points = false;

    // Where it stands.
    RaceInfoStart start;
    ee::F flow_gate_scale = ee::kOne;
    std::vector<Car> cars;
    Contacts contacts;
    RaceFlow flow;
    RunningOrder order{};
    GapMatrix gaps{};
    Proximity proximity;  ///< Made for the race's field.
    PassByState pass_by;
    Vu0Random random;
    std::uint32_t random_after_step = 0;  ///< The generator before the particles drew from it.
    std::optional<SoloRecorders> recorders;
    int ghost_car = -1;
    bool no_ghost = false;

    /// May rewrite the pads of an extra step, which starts out with those of the step around it.
    std::function<void(std::span<PadFrame>)> extra_step_pads;

    // What the last step produced, beside the lists in `contacts`.
    bool advanced = false;
    std::vector<RaceEvent> events;
    std::vector<PitEvent> flow_list;
    std::vector<SmokePuff> puffs;
    Sparks sparks;

private:
    /// An extra step moves every car but the first on by a tick in the middle of a full one.
    enum class Step { full, extra };

    struct CatchUp {
        RubberBand params;
        int mode = -1;
        bool cap = false;
    };

    void set_up_rules(const RaceSetup& setup);
    void set_up_flow(const RaceSetup& setup);
    void set_up_cars(const RaceSetup& setup);
    void set_up_recorders(const RaceSetup& setup);
    void set_up_particles(const RaceSetup& setup);

    void fetch_ahead() const;
    void clear_outputs();
    void run(std::span<const PadFrame> pads, Step kind);
    void advance_cars(std::span<const PadFrame> pads, Step kind);
    CarInputs inputs_of(std::size_t index, const PadFrame& pad) const;
    void emit(int car, const ChassisOutputs& outputs);
    void flow_after(const AiPlan& plan, std::span<const PadFrame> pads, Step kind);
    void show_recorders_to_flow();
    void extra_step(std::span<const PadFrame> pads);
    void apply_recorder_events();
    void give_laps_to_ghost();
    void spark_frame();

    void jump_to_mark(int car, int mark, const Snapshot& snapshot);

    CatchUp catch_up_;
    // What the AI has worked out lately, lent to the thread that steps the race.
    RecentPairShapes pair_shapes_;
    RecentAiArcs ai_arcs_;
    std::optional<TyreSmoke> smoke_;
    std::vector<std::uint8_t> posed_;
    std::vector<CarInputs> car_inputs_;
    std::size_t applied_events_ = 0;
};

}  // namespace trov::sim::exact
