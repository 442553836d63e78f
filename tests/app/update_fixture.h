#pragma once

#include "app/updates/updates.h"
#include "tests/app/app_fixture.h"

namespace trov::test {

/// The application with the update check's process-wide state as a new process has it.
class UpdateTest : public AppTest {
protected:
    UpdateTest() { forget(); }
    ~UpdateTest() override { forget(); }

    /// Everything but the version check itself, which no test here starts.
    static void forget();

    static net::GameVersion version(std::uint16_t major, std::uint16_t minor, std::uint16_t patch) {
        return {major, minor, patch, {}};
    }

    Updates& state = updates();
};

}  // namespace trov::test
