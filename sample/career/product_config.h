#pragma once

#include "core/bytes/bytes.h"

namespace trov::sample {

/// The sample disc's product configuration: attract times, the career's result codes, the
/// arcade courses and cars, the prices, a demo and the prize sets.
Bytes product_config();

}  // namespace trov::sample
