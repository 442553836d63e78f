#include <gmock/gmock.h>

#include "tests/support/project_paths.h"
#include "tests/support/tool_commands.h"

namespace trov::test {
namespace {

TEST(ToolDocs, ListEveryCommand) {
    const std::string page = file_text(source_path("docs/dev/TOOL.md"));
    const std::set<std::string> names = tool_command_names();
    ASSERT_THAT(names, testing::Contains("info"));
    for (const std::string& name : names) {
        EXPECT_NE(page.find("\n| `" + name + "` |"), std::string::npos)
            << name << " has no row in docs/dev/TOOL.md";
    }
}

}  // namespace
}  // namespace trov::test
