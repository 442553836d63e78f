#pragma once

#include "data/database/car_database.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::test {

/// The car database of this build's sample disc, read afresh, for a test to read or change as it
/// needs. A disc that it cannot read throws, which fails the test that asked.
inline data::CarDatabase sample_car_database() {
    data::CarDatabase database;
    database.load(sample_vfs());
    return database;
}

}  // namespace trov::test
