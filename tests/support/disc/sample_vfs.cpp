/*
 * Keeps the disc and its Vfs as statics, the disc first because the Vfs points into its volume.
 */
#include "tests/support/disc/sample_vfs.h"

#include <memory>

#include "disc/disc.h"
#include "tests/support/project_paths.h"

namespace trov::test {

const Vfs& sample_vfs() {
    static const std::unique_ptr<Disc> disc = Disc::open(sample_disc_path());
    static const Vfs files(&disc->volume());
    return files;
}

}  // namespace trov::test
