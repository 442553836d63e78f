#pragma once

#include "core/bytes/bytes.h"
#include "sample/demo/demo_driver.h"

namespace trov::sample {

/// The run in the game's replay file, which the disc keeps as "demo/<event>".
Bytes demo_file(const DemoRun& run);

}  // namespace trov::sample
