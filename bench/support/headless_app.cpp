/*
 * Starts the app inside the process from environment variables and an argument list, and on
 * destruction shuts it down before closing the log.
 */
#include "bench/support/headless_app.h"

#include <string>
#include <vector>

#include "core/log_file/log_file.h"
#include "core/process/environment.h"
#include "tests/support/project_paths.h"

namespace trov::bench {

HeadlessApp::HeadlessApp() {
    set_env("SDL_VIDEO_DRIVER", "dummy");
    set_env("TROV_DATA_DIR", data.path());
    std::vector<std::string> args = {"trov",   "--headless", "--no-gpu",
                                     "--pace", "off",        test::sample_disc_path()};
    // These pointers lead into the strings of args, so args must not change after the loop and
    // must outlive the call to init.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    ok = app.init(static_cast<int>(argv.size()), argv.data());
}

HeadlessApp::~HeadlessApp() {
    app.shutdown();
    log_file::close();
}

}  // namespace trov::bench
