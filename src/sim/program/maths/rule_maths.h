// The maths whose results differ between releases, computed as the followed release does.
#pragma once

#include "core/ee/double.h"
#include "core/ee/float.h"
#include "sim/program/behaviour.h"

namespace trov::sim::exact {

ee::F atan2(const Behaviour& behaviour, ee::F y, ee::F x);

/// The build of the soft-float library that the release carries.
ee::Fp fp_rules(const Behaviour& behaviour);

ee::D widen(const Behaviour& behaviour, ee::F a);
ee::F narrow(const Behaviour& behaviour, ee::D a);
ee::D add(const Behaviour& behaviour, ee::D a, ee::D b);
ee::D sub(const Behaviour& behaviour, ee::D a, ee::D b);
ee::D mul(const Behaviour& behaviour, ee::D a, ee::D b);

}  // namespace trov::sim::exact
