#include <gmock/gmock.h>

#include "tool/command.h"

namespace trov::tool {
namespace {

Command named(const char* name) {
    return {name, "", "", 0, {}, FileWords::none()};
}

TEST(CommandRegistry, NamesThatTwoCommandsShareAreFoundEachOnce) {
    const std::size_t registered = commands().size();
    const Registration first{named("alpha"), named("beta")};
    EXPECT_THAT(repeated_command_names(), testing::IsEmpty());

    const Registration second{named("beta"), named("gamma"), named("beta"), named("alpha")};
    EXPECT_THAT(repeated_command_names(), testing::ElementsAre("beta", "alpha"));
    commands().erase(commands().begin() + static_cast<std::ptrdiff_t>(registered),
                     commands().end());
}

}  // namespace
}  // namespace trov::tool
