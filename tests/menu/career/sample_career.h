#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/files/read_fn.h"
#include "core/process/environment.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/menu_lifecycle.h"
#include "menu/career/session_start.h"
#include "menu/career/zv_mode_session.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/temp_dir.h"

namespace trov::test {

/// The career menus over the sample disc, saving into a data folder of their own: fresh when
/// made, and left fresh again when gone. A test makes one before anything else of the career.
class SampleCareer {
public:
    SampleCareer() {
        set_env("TROV_DATA_DIR", dir.path());
        unset_env("TROV_ZVMODE_SAVE");
        unset_env("TROV_ZVMODE_NOSAVE");
        game::reset_zv_mode_menu_for_tests();
    }

    ~SampleCareer() {
        game::reset_zv_mode_menu_for_tests();
        unset_env("TROV_DATA_DIR");
        unset_env("TROV_ZVMODE_NOSAVE");
    }

    SampleCareer(const SampleCareer&) = delete;
    SampleCareer& operator=(const SampleCareer&) = delete;

    /// Opens the career as entering the career pages does: a new game in the empty folder.
    game::ZvModeSession& start(const ReadFn& read = sample_disc()) {
        std::string error;
        EXPECT_TRUE(game::zv_menu::start_session(read, &error)) << error;
        return *game::zv_menu::menu_state().session;
    }

    static ReadFn sample_disc() {
        return [](const std::string& path) { return sample_vfs().read(path); };
    }

    TempDir dir;
};

}  // namespace trov::test
