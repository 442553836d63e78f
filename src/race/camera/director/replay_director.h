#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/maths/random.h"
#include "race/camera/direction/course_camera_aim.h"
#include "race/camera/direction/procedural_shot.h"
#include "race/camera/direction/shot_look.h"
#include "race/camera/direction/zvrc_script.h"
#include "race/camera/director/current_shot.h"
#include "race/camera/director/cut_cue.h"
#include "race/camera/director/cut_hold.h"
#include "race/camera/director/followed_car.h"
#include "race/camera/director/free_shot.h"
#include "race/camera/director/lap_seam.h"
#include "race/camera/director/on_board_state.h"
#include "race/camera/director/shot_target.h"

namespace trov::race {

/// Decides sixty times a second which shot of the course's script films the followed car in a
/// replay, and yields that step's camera. The race screen owns it for the race: it tells the
/// director which car it follows and where to aim, hands it the cut clock's word, and takes the
/// new shots and dissolves that the director asks for; the camera rig calls `update` from its
/// replay mode. Main thread only.
class ReplayDirector {
public:
    enum ViewMode { traditional, avant_garde, broadcast, crs };

    /// The followed car and the one it battles with.
    struct Pair {
        Vec3 first;
        Vec3 second;
    };

    using FieldCar = race::FieldCar;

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

    /// The course's shots, null for none; they must outlive the director.
    void set_script(const ZvrcScript* script) { script_ = script; }
    /// No shot under way, and the generator seeded with `seed`.
    void setup(std::uint32_t seed);
    /// The next step picks its shot anew.
    void reset();
    void set_view_mode(int mode);
    int view_mode() const { return view_mode_; }

    // What the race screen tells the director.
    /// The followed car was set again, to another car when `changed`.
    void target_set(bool changed);
    void car_changed(double interest_time, bool flag) {
        followed_.car_changed(interest_time, flag);
    }
    /// A broadcast changed car: a new shot when the current one loses sight of it.
    void ask_car_change() { followed_.ask_change(); }
    /// The point to aim at in the next step, see `ShotTarget::hand`.
    void aim_at(Vec3 point, bool pair_valid, float weight) {
        target_.hand(point, pair_valid, weight);
    }
    /// The cut clock's shot length and whether it asks for a cut, at every 60 Hz step.
    void take_cut_clock(float shot_length, bool cut_requested) {
        cue_.take(shot_length, cut_requested);
    }

    /// 0 hold, 1 may be left, 2 runs out.
    int state() const;
    /// A shot that may be left may be left now, by the cut clock's word.
    bool may_leave_shot() const { return cue_.may_leave(); }
    double since_car_change() const { return followed_.since_change(); }
    /// A script shot, not on board, that has been shown for less than `seconds`.
    bool shows_script_shot_younger_than(double seconds) const;
    /// Rides on board the partner car that replay playback hands over.
    bool rides_on_board() const { return on_board_.on() && on_board_.rides(); }

    /// One 60 Hz step for the followed car at `distance` along its lap.
    Shot update(float distance, int lap, Vec3 target, double dt, const Pair* pair);

    // Avant-garde cuts.
    bool avant_garde_due(int request, bool hold, bool pressed);
    std::optional<Cut> avant_garde_cut(const std::vector<FieldCar>& cars, int current,
                                       bool random_car, float shot_length, int request, bool hold,
                                       std::uint32_t seed);

    // What the race screen takes after a step.
    /// Whether a new shot was picked since the last call.
    bool take_new_shot() { return std::exchange(new_shot_, false); }
    /// The seconds of dissolve that the last cut asked for, or 0.
    float take_dissolve_request() { return std::exchange(dissolve_request_, 0.0f); }

    /// The look of the shots: none, or a new one rolled by the director's generator with `a`
    /// making a trail and `b` a dissolve likelier; returns whether the change dissolves.
    void clear_look() { look_.clear(); }
    bool roll_look(float a, float b) { return look_.roll(rng_, a, b); }
    const ShotLook& look() const { return look_; }

    /// The director's generator, which the cut clock draws from too.
    GameRandom& random() { return rng_; }
    /// Rises at every cut.
    int cut_count() const { return cut_count_; }
    const ProceduralShot& procedural() const { return procedural_; }
    const CurrentShot& current_shot() const { return current_; }
    const CourseCameraAim& aim() const { return aim_; }

private:
    const ZvrcRecord& record() const { return script_->shots[current_.number()]; }
    bool on_board_now() const;
    /// The followed car at `target` has left the aim's view of it.
    bool off_view(Vec3 target) const;

    Shot update_shot(float distance, int lap, double dt, const Pair* pair);
    /// A new shot from the script: its aim eases in again, and a broadcast now and then rides on
    /// board instead.
    void begin_picked_shot();
    /// A shot from on board the car, riding with it or from one of its mounts.
    Shot on_board_shot(const ZvrcRecord& shot_record);
    /// How far the shot has come, by its time or by the car's distance, and the clocks' step.
    void advance_shot_clocks(const ZvrcRecord& shot_record, float distance_progress, double dt);
    Shot update_free_shot(float distance, double dt, const Pair* pair);
    Shot evaluate(float d, double dt, const Pair* pair);

    bool pick(int e, float distance, float lap_distance);
    /// The first shot of the replay: the one in progress, else another variant's, else on board.
    bool pick_first(int e, float distance, float lap_distance);
    /// The shot aimed anew where the car now is, or left where it has run out or may be cut.
    bool pick_again(int e, float distance, float lap_distance);
    /// Whether the shot runs on, or is left for the next one as its cut point or its end comes.
    bool pick_next(int e, float distance, float lap_distance);
    bool choose(int e, float distance, float lap_distance, bool restricted);
    bool cut_to(int to, int variant, int e);
    void rearm(int e, float distance, float lap_distance);
    /// Off the car, not held, aimed anew: how every shot starts.
    void start_shot();
    void dissolve_out();
    /// On board the followed car, from its mount.
    void turn_on_board();

    const ZvrcScript* script_ = nullptr;
    int view_mode_ = traditional;
    GameRandom rng_;
    CourseCameraAim aim_;
    CurrentShot current_;
    OnBoardState on_board_;
    FollowedCar followed_;
    CutHold hold_;
    CutCue cue_;
    ShotTarget target_;
    LapSeam seam_;
    FreeShot free_;
    ProceduralShot procedural_;
    ShotLook look_;

    int cut_count_ = 0;
    bool repick_ = true;  ///< The next pick or avant-garde frame picks anew.
    bool new_shot_ = false;
    float dissolve_request_ = 0;  ///< Seconds.
};

}  // namespace trov::race
