// Answering an impact with an impulse. The bodies must already have been advanced to its moment.
// A report is appended to `out` unless that is null.
#pragma once

#include <vector>

#include "sim/collide/body.h"

namespace trov::sim::collide::exact::fn {

/// For the corner that the wall sweep found.
void point_response(Body& body, std::vector<Response>* out);

/// For the impact that the pair sweep recorded in body `a`.
void pair_response(std::vector<Body>& bodies, int a, std::vector<Response>* out);

}  // namespace trov::sim::collide::exact::fn
