#pragma once

#include "disc/vfs.h"

namespace trov::test {

/// The files of this build's sample disc, opened on first use and cached for all the tests of a
/// program. Tests that read it run on one thread.
const Vfs& sample_vfs();

}  // namespace trov::test
