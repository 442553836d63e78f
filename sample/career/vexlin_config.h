#pragma once

#include "core/bytes/bytes.h"

namespace trov::sample {

/// The Vexlin sample disc's product configuration: its courses, its arcade classes with the
/// licence tests and the pod race, the keys that unlock cars, and the prices.
Bytes vexlin_config();

}  // namespace trov::sample
