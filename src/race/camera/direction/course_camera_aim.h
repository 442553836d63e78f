#pragma once

#include <cstdint>

#include "core/ee/float.h"
#include "core/maths/vec.h"

// A trackside camera aimed the way an operator would aim it: pan and tilt after the car with a lag
// and a lead, framing it a little low, a sprung zoom and a slight tremble while panning. The
// arithmetic runs in the console's floats, in the order written. Angles are degrees: a yaw lies in
// 0..360 and a pitch is positive looking down. Main thread only.
namespace trov::race {

/// `a - b` brought once each way into -180..180.
ee::F diff(ee::F a, ee::F b);
/// Into 0..360, which keeps 360 itself.
ee::F wrap360(ee::F a);
/// 2a - a^2 of `a` clamped to 0..1.
ee::F ease(ee::F a);

float angle_diff(float a, float b);
float angle_wrap360(float a);

// In host floats.
float aim_yaw(Vec3 d);
float aim_pitch(Vec3 d);
/// The inverse of the two above.
Vec3 aim_direction(float yaw, float pitch);

/// The tremble of one operator: a stiff spring that now and then jumps to a new random offset.
struct OperatorNoise {
    float value = 0;   ///< Roughly -77..128.
    float target = 0;  ///< Where the spring pulls.
    float rate = 0;
    std::int16_t hold = 0;   ///< 0 just after a new target.
    std::int16_t frame = 0;  ///< The target is reconsidered every third call.
    std::uint32_t random = 0;

    void reset(std::uint32_t seed);
    /// One 1/60 s step; `agitation` raises the chance of a new target.
    float step(float agitation);
};

/// The pan or the tilt of one camera.
struct AimFilter {
    float angle = 0;  ///< The output.
    float rate = 0;   ///< Degrees a second, within -250..250.
    float last = 0;   ///< The last target pushed.
    float delta = 0;  ///< Its change at that push.
    std::int32_t count = 0;
    std::int32_t framing = 0;  ///< 1 takes the framing offset off the target.
    OperatorNoise noise;       ///< Varies the filter's gain.

    float reset(float target, float start, float view, int framing, float scale,
                std::uint32_t seed);
    void push(float angle);
    /// The target five steps ahead, plus a lead that grows with its speed.
    float lead(float view) const;
    float step(float target, float view, float scale, bool steady);
};

struct ZoomSpring {
    float value = 0;
    float target = 0;  ///< The last target handed in.
    float rate = 0;    ///< Within -30..10.

    float step(float target, float weight);
};

class CourseCameraAim {
public:
    /// One frame's request.
    struct In {
        Vec3 eye;
        Vec3 look;
        float zoom = 1;
        bool tracking = false;  ///< Follows the car: only then the filters and the tremble act.
        bool cut_point = false;
        float start_zoom = 1;
        bool use_start_zoom = false;
        float swing = 0;  ///< Degrees of pan the shot starts turning with.
        bool use_swing = false;
        float zoom_weight = 1;
        std::uint32_t seed = 0;
        std::uint32_t yaw_seed = 0;
        std::uint32_t pitch_seed = 0;
    };

    struct Out {
        float yaw = 0;
        float pitch = 0;
        float zoom = 0;
        Vec3 look;  ///< At the distance of the requested look point, along the aim.
    };

    AimFilter yaw_filter;
    AimFilter pitch_filter;
    OperatorNoise noise;  ///< Added to the pitch.
    ZoomSpring zoom_spring;
    bool started = false;  ///< The shot has had its first step; cleared for each new shot.
    Vec3 last_target;      ///< Where the previous frame aimed.
    bool last_target_valid = false;
    Out previous;
    Out current;
    In previous_in;
    double clock = 0;  ///< Time not yet taken by 60 Hz steps.

    /// The next request starts a new shot: it is seeded afresh and steps from unstarted.
    void begin_shot() { new_shot_ = true; }
    /// Whether a new shot starts with this request; it is then unstarted.
    bool take_new_shot();
    /// The previous frame's aim point belongs to no shot worth swinging over from.
    void forget_target() { last_target_valid = false; }
    void keep_target(Vec3 target) {
        last_target = target;
        last_target_valid = true;
    }

    /// One 60 Hz step.
    Out step(const In& in);
    /// Once a frame: the steps owed, then the blend between the last two.
    Out advance(const In& in, double dt);
    Out blend(float t) const;

private:
    bool new_shot_ = true;
};

}  // namespace trov::race
