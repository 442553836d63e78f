#pragma once

#include "app/app.h"
#include "tests/support/temp_dir.h"

namespace trov::bench {

/// The game without a display, on the sample disc, with a data folder of its own that goes with
/// it. `ok` says whether the game started; it shuts down when this goes. Main thread only.
struct HeadlessApp {
    HeadlessApp();
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    test::TempDir data;
    App app;
    bool ok = false;
};

}  // namespace trov::bench
