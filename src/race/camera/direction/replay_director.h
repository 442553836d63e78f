#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/maths/random.h"
#include "race/camera/direction/course_camera_aim.h"
#include "race/camera/direction/procedural_shot.h"
#include "race/camera/direction/shot_look.h"
#include "race/camera/direction/shot_moves.h"
#include "race/camera/direction/zvrc_script.h"

namespace trov::race {

/// Decides sixty times a second which shot of the course's script films the followed car in a
/// replay, and yields that step's camera. The race screen owns it for the race, steps its cut and
/// dissolve clocks beside it, and reads and clears `new_shot` and `dissolve_request`; the camera
/// rig calls `update` from its replay mode. Main thread only.
class ReplayDirector {
public:
    enum ViewMode { traditional, avant_garde, broadcast, crs };

    /// The followed car and the one it battles with.
    struct Pair {
        Vec3 first;
        Vec3 second;
    };

    /// A car that an avant-garde cut may turn to.
    struct FieldCar {
        float distance = 0;  ///< Along the lap.
        std::int32_t lap = 0;
        float speed = 0;  ///< m/s
        std::int32_t mounts = 0;
    };

    /// One step's camera.
    struct Shot {
        bool valid = false;    ///< Nothing else counts without it.
        bool onboard = false;  ///< Rides a car's on-board point.
        bool ride = false;     ///< The car ridden is the partner replay playback hands over.
        std::int32_t shot = -1;
        std::int32_t kind = ProceduralShot::kNone;
        Vec3 eye;
        Vec3 look;
        float fov = 0.8f;  ///< Vertical, radians.
        float roll = 0;    ///< Radians.
        float time = 0;    ///< Seconds into the shot.
        bool flag = false;
    };

    /// What an avant-garde cut did.
    struct Cut {
        int car = 0;
        bool moved = false;  ///< The camera should not blend into the new shot.
        float dissolve = 0;  ///< Seconds.
    };

    /// `script` may be null and must outlive the director.
    explicit ReplayDirector(const ZvrcScript* script);

    void setup();
    void reset();
    void set_view_mode(int mode);
    void target_set(bool changed);
    void car_changed(double interest_time, bool flag);

    /// 0 hold, 1 may be left, 2 runs out.
    int state() const;

    /// One 60 Hz step for the followed car at `distance` along its lap.
    Shot update(float distance, int lap, Vec3 target, double dt, const Pair* pair);
    float draw();

    // Avant-garde cuts.
    bool avant_garde_due(int request, bool hold, bool pressed);
    std::optional<Cut> avant_garde_cut(const std::vector<FieldCar>& cars, int current,
                                       bool random_car, float shot_length, int request, bool hold,
                                       std::uint32_t seed);
    std::optional<std::pair<int, int>> find_free_shot(const FieldCar& car, float min_time) const;

    bool off_view(Vec3 target) const;

    const ZvrcScript* script = nullptr;
    int view_mode = traditional;
    GameRandom rng;
    CourseCameraAim aim;
    bool aim_new_shot = true;  ///< The next evaluation reseeds the aim.

    int shot = -1;
    int shot_variant = -1;  ///< Added to distances; -1 the base lap.
    int shot_lap = 0;       ///< The lap variant it was chosen for.
    double shot_time = 0;
    float progress = 0;
    bool runs_out = false;
    bool reversed = false;  ///< A car-aimed shot whose distance went backwards.
    float last_distance = 0;

    bool onboard = false;
    bool onboard_ride = false;
    bool onboard_started = false;
    double onboard_time = 0;

    int cut_count = 0;  ///< Rises at every cut.
    bool repick = true;
    bool target_changed = false;
    bool car_changed_ = false;
    bool car_change_asked = false;
    double car_interest_time = 0;
    double since_car_change = 0;
    bool held = false;  ///< A failed cut is held for a while.
    double hold_time = 0;
    float shot_length = 4.0f;
    bool cut_requested = false;
    bool pair_valid = false;
    float aim_weight = 1;
    Vec3 target_point;
    bool target_point_set = false;
    bool new_shot = false;

    int seam_kept_lap = 0;
    float seam_distance = 0;
    bool seam_valid = false;

    ProceduralShot procedural;
    int free_shot = -1;
    int free_variant = 0;
    float distance_offset = 0;
    ShotMoves moves;

    ShotLook look;
    float dissolve_request = 0;  ///< Seconds.

private:
    bool has_shots() const;
    const ZvrcRecord& record() const { return script->shots[shot]; }
    bool on_board_now() const;
    static bool outside01(double t) { return t < 0 || t > 1; }

    int seam_lap(float distance, int lap);
    Shot update_shot(float distance, int lap, double dt, const Pair* pair);
    /// A new shot from the script: its aim eases in again, and a broadcast now and then rides on
    /// board instead.
    void begin_picked_shot();
    /// A shot from on board the car, riding with it or from one of its mounts.
    Shot on_board_shot(const ZvrcRecord& shot_record);
    /// How far the shot has come, by its time or by the car's distance, and the clocks' step.
    void advance_shot_clocks(const ZvrcRecord& shot_record, float distance_progress, double dt);
    Shot update_free_shot(float distance, double dt, const Pair* pair);
    float shot_distance(int e, float distance, float lap_distance) const;
    Shot evaluate(float d, double dt, const Pair* pair);

    /// The car that an avant-garde cut looks at first: the current one, or another drawn at
    /// random (`other_car`).
    int first_car_to_film(int n, int current, bool random_car, bool& other_car);
    /// The first car from `start` round the field with a free shot long enough, into `chosen`;
    /// `chosen` stays `start` when none has one.
    std::optional<std::pair<int, int>> free_shot_from(const std::vector<FieldCar>& cars, int start,
                                                      float length, int& chosen) const;
    /// No procedural shot, no ride on board, no tilt, shake or roll spring.
    void clear_shot_moves();
    /// The free shot and variant found, with its drawn roll, shake, tilt and roll spring.
    void take_free_shot(std::pair<int, int> found, const FieldCar& car);

    bool pick(int e, float distance, float lap_distance);
    /// The first shot of the replay: the one in progress, else another variant's, else on board.
    bool pick_first(int e, float distance, float lap_distance);
    /// The shot aimed anew where the car now is, or left where it has run out or may be cut.
    bool pick_again(int e, float distance, float lap_distance);
    /// Whether the shot runs on, or is left for the next one as its cut point or its end comes.
    bool pick_next(int e, float distance, float lap_distance);
    bool choose(int e, float distance, float lap_distance, bool restricted);
    bool cut_to(int to, int variant, int e);
    void rearm(int e);
    /// Off the car, not held, aimed anew, with its clocks at zero: how every shot starts.
    void start_shot();
    void dissolve_out();
    void switch_on_board();
    int first_in_progress(float lap_distance, float max_t) const;
    bool past_cut_point() const;
};

}  // namespace trov::race
