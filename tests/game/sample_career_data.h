#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "disc/disc.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/project_paths.h"

namespace trov::test {

/// The career data of this build's sample disc, read afresh, for a test to change as it needs.
inline std::shared_ptr<game::ZvData> sample_career_data() {
    auto data = std::make_shared<game::ZvData>();
    EXPECT_TRUE(data->load(sample_vfs().reader())) << data->error;
    return data;
}

/// The career data of one of this build's disc images, such as "sample-vexlin.iso", read through
/// the disc's file system as the game does.
inline std::shared_ptr<game::ZvData> disc_career_data(const std::string& image) {
    const std::unique_ptr<Disc> disc = Disc::open(sample_disc_path(image));
    const Vfs files(&disc->volume());
    auto data = std::make_shared<game::ZvData>();
    EXPECT_TRUE(data->load(files.reader())) << image << ": " << data->error;
    return data;
}

}  // namespace trov::test
