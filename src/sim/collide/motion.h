// Moving one body through a tick.
#pragma once

#include "sim/collide/body.h"

namespace trov::sim::collide::exact {

/// Place the corners from the `start` pose, or from the `end` pose.
void start_points(Body& body);
void end_points(Body& body);

/// Moves the start pose together with the corners' start positions.
void shift(Body& body, ee::F dx, ee::F dy);

/// The share of the body's motion that `fn::advance` takes it along to time `t`: the same for
/// every body of the same `t0` and `t1`.
ee::F advance_share(const Body& body, ee::F t);

/// `fn::advance` by a share already made.
void advance_by(Body& body, ee::F t, ee::F share);

namespace fn {

/// Starts a step from the `car_` fields.
void init(Body& body, ee::F dt);

/// A body that is switched off lets go of the other cars.
void enable(Body& body, bool on);

void reset_hit(Body& body);

/// Lays out the motion over the rest of the tick: end pose, swept box and corner end positions.
void end_pose(Body& body);

/// `end_pose` again within the step, after an impact: the corners' end positions are placed only
/// where the end pose differs from the one they were placed from, as the same pose and corners
/// place them at the same patterns.
void end_pose_again(Body& body);

/// Moves along that motion to time `t`, which becomes `t0`.
void advance(Body& body, ee::F t);

}  // namespace fn
}  // namespace trov::sim::collide::exact
