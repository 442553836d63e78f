/*
 * Builds the starting image of one car by taking a CarStart through a fixed series of steps. The
 * parameters come first, since the driver, the place and the line all read them. The car is then
 * posed and set at rest, its progress decides sector and lap, and the start plan decides its line,
 * its speed and whether the AI has it for a while. The steps work on car_, while image_ receives
 * the address words and the parameter block early and the car's fields at the very end.
 */
#include <algorithm>
#include <stdexcept>

#include "data/database/car_database.h"
#include "sim/ai/driver.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/ai/steering/line_tracking.h"
#include "sim/build/convert/car_build.h"
#include "sim/car/arithmetic.h"
#include "sim/car/chassis/bookkeeping.h"
#include "sim/car/chassis/kinematics.h"
#include "sim/car/chassis/motion.h"
#include "sim/car/drive/hybrid.h"
#include "sim/car/special_state.h"
#include "sim/car/start/start_states.h"
#include "sim/car/tables/hybrid_settings.h"
#include "sim/course/course_query.h"
#include "sim/program/program_data.h"
#include "sim/race/flow/driver_tasks.h"
#include "sim/race/flow/progress.h"
#include "sim/race/flow/race_flow.h"
#include "sim/race/flow/step/race_modes.h"
#include "sim/race/start/cars/driver_figures.h"
#include "sim/race/start/cars/pose.h"
#include "sim/race/start/cars/start.h"
#include "sim/race/start/cars/start_place.h"

namespace trov::sim::exact {
namespace {

/// The words of an image that are addresses on the console and belong to no field of `Car`.
namespace image_at {
constexpr std::size_t kHead = 0;
constexpr std::size_t kBase = 4;
constexpr std::size_t kWord8 = 8;
constexpr std::size_t kPadDriven = 12;
constexpr std::size_t kBaseAgain = 3784;
constexpr std::size_t kEntryWord = 3788;
constexpr std::size_t kBaseWithOffset = 3792;
}  // namespace image_at

constexpr int kWheelTypes = 5;
constexpr int kInitialLines = 3;
// The comparison in nearest_line() is strict, so a line at this distance or beyond is not taken.
constexpr F kFarthestInitialLine{100};
constexpr std::size_t kGearboxStage = 16;
constexpr std::uint32_t kStockGearbox = 19;

Control control_of(const StartRace& race, const StartEntry& entry) {
    // An AI car gets kControlAi in a race with others, but kControlPadAndAi in a solo mode. A
    // human's car gets kControlPadAndAi there or elsewhere when player_drive is kPlayerWithAi.
    const bool by_ai = !entry.human || race.player_drive == kPlayerByAi;
    if (by_ai && !is_solo(race.mode)) {
        return kControlAi;
    }
    return by_ai || race.player_drive == kPlayerWithAi ? kControlPadAndAi : kControlPad;
}

/// One car on its way to the start. It begins with every field zero, and only sets what is not.
class CarStart {
public:
    // Keeps references to the race and the entry, so both must outlive the object. The behaviour
    // is set at once because the later steps choose their constants and rules by it.
    CarStart(const StartRace& race, const StartEntry& entry, int index)
        : race_(race), program_(*race.program), entry_(entry), index_(index) {
        car_.behaviour = program_.behaviour;
    }

    CarImage build(Car::Later* later) {
        const Placement slot = grid_slot_place(race_, entry_.slot);
        plan_ = plan_start(race_, index_);
        write_addresses();
        load_parameters();
        take_entry();
        set_up_driver();
        const bool behind_line = place(slot);
        stand_still();
        // A car placed behind the line skips the count and keeps lap 0 and sector 0 until it
        // crosses.
        if (!behind_line) {
            count_first_lap();
        }
        join_race();
        choose_line();
        get_under_way();
        start_special_car();
        finish_image();
        // The image does not carry this part, so a caller that wants it gets it separately.
        if (later) {
            *later = car_.later;
        }
        return image_;
    }

private:
    void write_addresses() {
        const auto store = [&](std::size_t offset, std::uint32_t word) {
            store_le<std::uint32_t>(image_, offset, word);
        };
        store(image_at::kHead, race_.image_head);
        store(image_at::kBase, race_.image_base);
        store(image_at::kWord8, race_.image_word_8);
        store(image_at::kPadDriven, entry_.pad_driven);
        store(image_at::kBaseAgain, race_.image_base);
        store(image_at::kEntryWord, entry_.entry_word);
        store(image_at::kBaseWithOffset, race_.image_base + race_.image_offset);
    }

    void load_parameters() {
        ConvertInputs inputs;
        inputs.address = entry_.entry_word + kParamsImageOffset;
        inputs.mode = control_of(race_, entry_);
        // Takes as many bytes from the front of the race's config as the conversion holds.
        std::copy_n(race_.config.begin(), inputs.config.size(), inputs.config.begin());
        inputs.condition = entry_.condition_words;
        const ParamBlock block = race_params(
            *race_.database, program_, entry_.equipment, course_category(race_.course_category),
            entry_.pad_bytes[0] & 1, entry_.pad_bytes[1] & 1, inputs);
        // A second image, zero outside the block, so that load_image() does not read the address
        // words already in image_. The load covers the car's fields, which is why take_entry() has
        // to come after it.
        CarImage parameters{};
        std::ranges::copy(block, parameters.begin() + kParamsImageOffset);
        std::ranges::copy(block, image_.begin() + kParamsImageOffset);
        load_image(car_, parameters.data());
    }

    void take_entry() {
        // Numbers outside 0 to 4 fall back to wheel type 0.
        const bool known_wheel = entry_.wheel_steering >= 0 && entry_.wheel_steering < kWheelTypes;
        car_.wheel_type = static_cast<std::int8_t>(known_wheel ? entry_.wheel_steering : 0);
        car_.index = static_cast<std::uint8_t>(index_);
        car_.ghost = ghost_of(race_.mode, index_);
        car_.control = control_of(race_, entry_);

        const ConditionWords& words = entry_.condition_words;
        // Word 0 is a plain integer. The others are the bit patterns of floats and must not be
        // converted as numbers; from word 4 on there is one for each wheel.
        car_.odometer = words[0];
        car_.engine_wear = ee::bits(words[1]);
        car_.oil = ee::bits(words[2]);
        car_.dirt = ee::bits(words[3]);
        for (int wheel = 0; wheel < kWheels; ++wheel) {
            car_.x408[wheel] = ee::bits(words[4 + wheel]);
        }
    }

    void set_up_driver() {
        const Params& p = car_.p;
        // The driver set goes in first as the base, and event_overrides() then changes it for cars
        // in which the AI has a part.
        apply_driver_set(car_, driver_set(race_, p.drive_class));
        if (car_.control == kControlPad) {
            car_.pedal_style = static_cast<std::uint8_t>(entry_.driver_setting);
        } else {
            // Works on a copy, because the config belongs to the whole race and these overrides to
            // one entry.
            RaceConfig config = race_.config;
            if (entry_.overrides_valid == 1) {
                std::ranges::copy(entry_.overrides, config.begin() + config_at::kDriverOverrides);
            }
            event_overrides(car_, config, race_.player_drive, p.drive_class);
        }
        car_.ai.downforce = (p.downforce_coef[0] + p.downforce_coef[1]) / p.weight;
    }

    /// True for a place on the racing line behind the start.
    bool place(const Placement& slot) {
        Placement where = behind_nose(slot, car_.p.body_front);
        // Stays 1 for grid and pit box starts, so that place() reports them as not behind the
        // line.
        int side_of_line = 1;
        if (plan_.kind == StartKind::pit_box) {
            where = pit_start_place(race_, index_);
        } else if (plan_.on_racing_line()) {
            side_of_line = place_on_line(race_, plan_.distance, where, line::racing);
            // A result of 0 turns the plan into a plain grid start. The later steps read the
            // changed kind, so this has to be settled before they run.
            plan_.kind = side_of_line == 0 ? StartKind::grid : plan_.kind;
        }
        pose(car_, race_, where);
        return side_of_line < 0;
    }

    void stand_still() {
        // The lagging angles start equal to the pose, so this must follow pose().
        car_.lag_heading = car_.heading;
        car_.lag_pitch = car_.pitch;
        standing_start(car_);
        tyres_start(car_, race_.wear);
        step_length(car_);
    }

    /// A car in the last sector has yet to begin its first lap; any other is on it already.
    void count_first_lap() {
        const CourseQuery& query = *race_.query;
        if (plan_.kind == StartKind::pit_box) {
            // Leaving a box before the line crosses it, which is no lap.
            car_.lap_base = car_.f3e4 > query.length * ee::kHalf;
            return;
        }
        const int choice = race_.config[config_at::kLaps];
        const MachineLines machine_lines = machine_sectors(program_);
        // Finds the first sector line ahead of the car, leaving out the last sector's. With lines
        // at 1000 and 2500, a car at 1800 is in sector 1 on lap 1, while one at 3000 matches none
        // and keeps lap 0.
        for (int sector = 0; sector < sector_count(race_.mode, choice, query) - 1; ++sector) {
            if (sector_line(race_.mode, choice, machine_lines, query, sector) > car_.f3e4) {
                car_.sector = static_cast<std::uint8_t>(sector);
                car_.laps = 1;
                return;
            }
        }
    }

    void join_race() {
        // Zero would count as a time, so an absent best lap needs its own value.
        car_.best_lap = kNoTime;
        car_.pit_box = static_cast<std::int8_t>(pit_box_of(race_, index_));
        // A provisional rank by entry: index 0 is first.
        car_.rank = static_cast<std::int8_t>(index_ + 1);
    }

    // Compares the car's position with three candidate lines at the same progress along the
    // course. Lines that cannot be evaluated there are passed over, a tie keeps the earlier
    // candidate, and the racing line is left if none is near enough.
    int nearest_line() const {
        int nearest = line::racing;
        F best = kFarthestInitialLine;
        for (int i = 0; i < kInitialLines; ++i) {
            const auto line =
                static_cast<int>(program_.w(ProgramData::Table::ai_initial_lines, 4 * i));
            F x, y, height;
            if (!race_.ai_course->evaluate(line, 0, car_.f3e4, x, y, height)) {
                continue;
            }
            if (const F away = planar_length(x - car_.pos.x, y - car_.pos.y); away < best) {
                best = away;
                nearest = line;
            }
        }
        return nearest;
    }

    void choose_line() {
        int line = line::player;
        // Run-ups and circulating starts take the racing line wherever the car stands. Rolling
        // starts and cars with an AI part take the nearest line, and what remains, a pad car from
        // the grid or a pit box, takes the player's.
        if (plan_.has_run_up() || plan_.kind == StartKind::circulating) {
            line = line::racing;
        } else if (plan_.kind == StartKind::rolling || car_.control != kControlPad) {
            line = nearest_line();
        }
        car_.ai.v_cur = car_.ai.v_next = car_.p.top_speed;
        ai_set_line(car_, *race_.ai_course, race_.wear, line);
        // A car on the pad alone may have a line without points; one that the AI steers may not,
        // so the build stops here.
        if (car_.control != kControlPad && race_.ai_course->points(car_.ai.line).empty()) {
            throw std::runtime_error("race start: the course has no line for the AI to drive");
        }
        ai_gear_hint(car_);
    }

    /// The AI drives a player's car until the race hands it over.
    void lend_to_ai(CoursePlan& course) {
        const Behaviour& b = car_.behaviour;
        drive_on(car_, course);
        if (b.follows(Rule::run_up_start) != Program::ntsc_j) {
            car_.shift_lockout = static_cast<std::uint8_t>(ticks(b, 12, 10));
        }
        // The hold counts ticks: at 60 a second, 180 for a course run-up and 300 for a rolling
        // start. A corner run-up sets none here.
        if (plan_.kind == StartKind::course_run_up) {
            car_.ai_hold = static_cast<std::uint16_t>(3 * tick_rate(b));
        } else if (plan_.kind == StartKind::rolling) {
            car_.ai_hold = static_cast<std::uint16_t>(5 * tick_rate(b));
        }
    }

    void get_under_way() {
        CoursePlan course(*race_.ai_course, race_.wear);
        if (plan_.kind == StartKind::pit_box) {
            pit_stop(car_, course);
            car_.hold = static_cast<std::uint16_t>(2 * tick_rate(car_.behaviour));
        }
        // Cars with other controls already have the AI, so there is nothing to lend.
        if (car_.control == kControlPad &&
            (plan_.has_run_up() || plan_.kind == StartKind::rolling)) {
            lend_to_ai(course);
        }
        // A corner run-up takes the AI's own next speed, so choose_line() must have run. Other
        // starts use the plan's km/h, where 0 leaves the car standing as stand_still() set it.
        const F speed = plan_.kind == StartKind::corner_run_up
                            ? car_.ai.v_next
                            : F(plan_.kmh) * kOneKmh(car_.behaviour);
        if (!ee::is_zero(speed)) {
            moving_start(car_, speed);
        }
    }

    void start_special_car() {
        const Program moods = car_.behaviour.follows(Rule::special1_mood);
        if (is_vexlin(moods) && car_.p.special == kSpecialPod) {
            PodState pod{};
            pod.mood_hold = moods == Program::vexlin4 ? 50 : 60;
            set_special_state(car_, pod);
        }
        // Comes after get_under_way(), so hybrid_start() is given the car with its starting speed.
        if (const Hybrid hybrid = hybrid_settings(program_); hybrid_car(car_, hybrid)) {
            hybrid_start(car_, hybrid);
        }
    }

    bool has_special_gearbox() const {
        if (car_.behaviour.vexlin(Rule::drive_layout) && car_.p.d.layout == kLayoutHybrid) {
            return true;
        }
        constexpr data::TableId kGear = data::TableId::gear;
        const data::RawRecord gearbox = race_.database->raw(kGear, entry_.equipment.fitted(kGear));
        // A record of 16 bytes or fewer has no such byte and counts as a stock gearbox. Otherwise
        // the byte picks a four-byte word in gear_kinds: 3 reads the one at offset 12.
        return gearbox.size() > kGearboxStage &&
               program_.w(ProgramData::Table::gear_kinds, 4 * gearbox.u8(kGearboxStage)) !=
                   kStockGearbox;
    }

    void finish_image() {
        car_.x16d0 = has_special_gearbox();
        car_.x16d1 = 1;
        save_previous(car_);
        wheel_spin(car_);
        // Must stay last, since a change to car_ after this would not reach the image.
        store_image(car_, image_.data());
    }

    const StartRace& race_;
    const ProgramData& program_;
    const StartEntry& entry_;
    const int index_;
    StartPlan plan_;
    Car car_;
    CarImage image_{};
};

}  // namespace

CarImage start_car(const StartRace& race, const StartEntry& entry, int car_index,
                   Car::Later* later) {
    return CarStart(race, entry, car_index).build(later);
}

}  // namespace trov::sim::exact
