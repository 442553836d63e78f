/*
 * Runs a tick for all bodies, or for one against the walls alone. Each pass lays out end poses,
 * sweeps for the earliest impact, advances to its time and answers it, which changes the
 * velocities that the next pass starts from. The loop stops when a sweep finds nothing or the
 * passes run out. Each body is then finished: pose corrections first, then the hand-over to the
 * `car_` fields, then the rumble.
 */
#include "sim/collide/step.h"

#include "sim/collide/contacts.h"
#include "sim/collide/motion.h"
#include "sim/collide/near_pairs.h"
#include "sim/collide/pair_bounds.h"
#include "sim/collide/plane.h"
#include "sim/collide/push_out.h"
#include "sim/collide/response.h"
#include "sim/collide/sweep.h"

namespace trov::sim::collide::exact {
namespace {

// A request for 5 passes gives 2; one for 0 goes straight to `finish`.
constexpr int kMaxPasses = 2;
/// The exponent field of 32: a smaller one is a magnitude below it.
constexpr std::uint32_t kExponentOf32 = 132;

// `body` stays -1 when nothing was hit, and `wall` chooses which response answers the impact.
struct Impact {
    F time = kNoHit;
    int body = -1;
    bool wall = false;
};

/// A later pass finds every body's end positions as the one before left them.
void lay_out_pass(std::vector<Body>& bodies, bool later) {
    const int count = static_cast<int>(bodies.size());
    // `separate_all` and `persist` work on the whole list, so no end pose is laid out until both
    // loops before it are done with every body.
    fn::separate_all(bodies);
    for (int i = 0; i < count; ++i) {
        fn::persist(bodies, i);
        fn::hold(bodies[i]);
    }
    for (Body& body : bodies) {
        if (later) {
            fn::end_pose_again(body);
        } else {
            fn::end_pose(body);
        }
    }
}

/// On a tie the lower body wins, and a wall comes before another car.
Impact earliest_impact(std::vector<Body>& bodies) {
    const int count = static_cast<int>(bodies.size());
    // The sweeps move no box.
    HostBoxes boxes;
    for (int i = 0; i < count; ++i) {
        boxes[i] = host_box(bodies[i]);
    }
    const NearPairs near = NearPairs::of_boxes(boxes, count);
    Impact first;
    for (int i = 0; i < count; ++i) {
        Body& body = bodies[i];
        // The old hit must go before the wall sweep, and the wall sweep must come before the pair
        // sweeps, which compare their times with the wall hit left in the body.
        fn::reset_hit(body);
        if (fn::wall_sweep(body) && body.hit_time < first.time) {
            first = {body.hit_time, i, true};
        }
        // Each round clears the lowest set bit: 0110 becomes 0100, then 0. The sweeps' results are
        // ignored because the earliest hit is read from the body afterwards.
        for (std::uint32_t row = near.row(i); row != 0; row &= row - 1) {
            fn::pair_sweep(bodies, i, NearPairs::first_of(row));
        }
        if (body.pair_hit && body.hit_time < first.time) {
            first = {body.hit_time, i, false};
        }
    }
    return first;
}

/// Every body to the impact's time. The bodies of a step share their `t0` and `t1`, set alike by
/// `fn::init` and moved alike here, and so the share of their motions that takes them there.
void advance_all(std::vector<Body>& bodies, F t) {
    // Reading the first body needs a list that is not empty, which an impact to answer guarantees.
    const F share = advance_share(bodies[0], t);
    for (Body& body : bodies) {
        advance_by(body, t, share);
    }
}

void answer(std::vector<Body>& bodies, const Impact& impact, std::vector<Response>* responses) {
    advance_all(bodies, impact.time);
    if (impact.wall) {
        fn::point_response(bodies[impact.body], responses);
    } else {
        fn::pair_response(bodies, impact.body, responses);
    }
}

// `stuck` may remake the end pose, so it precedes `push_out`, and `commit` must follow both to
// hand over the corrected pose.
void finish(Body& body, F last_impact) {
    fn::stuck(body, last_impact);
    fn::push_out(body);
    fn::commit(body);
    fn::effects(body);
}

F limit_yaw_rate(F rate, const Behaviour& rules) {
    const F limit = rules.constant(0x427B53D2, 0x427B53D0);  // ten turns a second
    return max(min(rate, limit), -limit);
}

void start_rumble(Body& body) {
    const Behaviour& rules = body.behaviour;
    // With `steps` at 50 this gives 20 ticks, or 19 where `late` holds; otherwise 24 or 23.
    body.rumble_ticks = (rules.steps == 50 ? 20 : 24) - (rules.late(Rule::soft_doubles) ? 1 : 0);
    body.rumble_level = body.impact;
}

}  // namespace

void step_all(std::vector<Body>& bodies, std::vector<Response>* responses, int passes) {
    for (Body& body : bodies) {
        fn::init(body, body.dt_in);
        fn::enable(body, body.ghost == 0);
    }
    // Left at 1 when no impact comes, which makes `stuck` return without a nudge.
    F last_impact = kOne;
    for (int pass = 0; pass < std::min(passes, kMaxPasses); ++pass) {
        lay_out_pass(bodies, pass > 0);
        const Impact impact = earliest_impact(bodies);
        if (impact.body < 0) {
            break;
        }
        answer(bodies, impact, responses);
        last_impact = impact.time;
    }
    for (Body& body : bodies) {
        finish(body, last_impact);
    }
}

void step_walls(std::vector<Body>& bodies, int k, std::vector<Response>* responses, int passes) {
    Body& body = bodies[k];
    fn::init(body, body.dt_in);
    // Pair contact plays no part here, so separation, persistence and the pair sweeps are left out
    // of the loop.
    fn::enable(body, false);
    F last_impact = kOne;
    for (int pass = 0; pass < std::min(passes, kMaxPasses); ++pass) {
        fn::hold(body);
        if (pass > 0) {
            fn::end_pose_again(body);
        } else {
            fn::end_pose(body);
        }
        fn::reset_hit(body);
        if (!fn::wall_sweep(body)) {
            break;
        }
        last_impact = body.hit_time;
        fn::advance(body, last_impact);
        fn::point_response(body, responses);
    }
    finish(body, last_impact);
}

void fn::commit(Body& body) {
    body.car_x = body.end.x;
    body.car_y = body.end.y;
    body.car_z = body.end.z;
    body.car_vx = body.vel_x;
    body.car_vy = body.vel_y;
    body.car_vz = body.vel_z;
    const Behaviour& rules = body.behaviour;
    // Under this program the heading and yaw rate are handed over as they are, neither wrapped nor
    // limited.
    const bool unbounded = rules.follows(Rule::collision_commit) == Program::ntsc_j;
    body.car_heading = unbounded ? body.end.heading : wrap_heading(body.end.heading, rules);
    body.car_yaw_rate = unbounded ? body.yaw_rate : limit_yaw_rate(body.yaw_rate, rules);
}

F fn::wrap_heading(F heading, const Behaviour& rules) {
    // Below 32 either way, (32 + pi) / 2 pi is under 6, far from 8 whatever the chopping.
    if (ee::exponent_of(heading.bits) < kExponentOf32) {
        return heading;
    }
    const F half_turn = rules.constant(0x40490FDB, 0x40490FDA);
    const F turn = rules.constant(0x40C90FDB, 0x40C90FDA);
    // The added half turn rounds to the nearest whole turn. A heading of 50 gives 53.14 / 6.283,
    // so 8 turns come off and about -0.27 is left; 40 gives 6 and stays as it is.
    const std::int32_t turns = to_int((abs(heading) + half_turn) / turn);
    if (turns < 8) {
        return heading;
    }
    return heading + F(turns) * (heading < kZero ? turn : -turn);
}

void fn::effects(Body& body) {
    body.impact = min(body.impact, kOne);
    // Stands in for the output when `rumble_out` is null, so the tick count and level still run.
    F unused;
    F& rumble = body.rumble_out ? *body.rumble_out : unused;
    if (body.rumble_ticks < 1) {
        if (body.impact > kZero) {
            rumble = body.impact;
            start_rumble(body);
        }
    } else if (body.rumble_level < body.impact) {
        // Only a stronger impact restarts a running rumble. At level 0.3 an impact of 0.5 starts
        // the count afresh, while 0.2 lets it run down until the output is zeroed.
        rumble = max(rumble, body.impact);
        start_rumble(body);
    } else if (--body.rumble_ticks == 0) {
        rumble = kZero;
    }
}

}  // namespace trov::sim::collide::exact
