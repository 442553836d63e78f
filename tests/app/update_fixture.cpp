/*
 * Puts the process-wide update state back to its starting values. Tests in one process share that
 * object, so the fixture does this before and after each test.
 */
#include "tests/app/update_fixture.h"

#include "core/process/environment.h"

namespace trov::test {

void UpdateTest::forget() {
    Updates& u = updates();
    u.latest = u.min_online = u.dismissed = u.shown = {};
    u.url.clear();
    u.checked.clear();
    u.error.clear();
    u.state = Updates::CheckState::none;
    u.due = u.launcher = false;
    u.server_set = true;
    u.dialog_open = u.wait_release = false;
    u.prompt_kind = net::UpdatePrompt::none;
    u.focus = 0;
    u.pressed = -1;
    u.download_rect = u.later_rect = u.notes_rect = {};
    u.gesture = {};
    // Startup detects a launcher by this variable, so a leftover value would affect the next test.
    unset_env("OSKADEL");
}

}  // namespace trov::test
