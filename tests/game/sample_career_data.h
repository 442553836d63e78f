#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/data/zv_data.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::test {

/// The career data of this build's sample disc, read afresh, for a test to change as it needs.
inline std::shared_ptr<game::ZvData> sample_career_data() {
    auto data = std::make_shared<game::ZvData>();
    EXPECT_TRUE(data->load(sample_vfs().reader())) << data->error;
    return data;
}

}  // namespace trov::test
