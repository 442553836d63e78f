/*
 * Runs zv3tool for its usage text and gathers the word before `<iso>` in each matching row into a
 * sorted set.
 */
#include "tests/support/tool_commands.h"

#include <regex>

#include "tests/support/process.h"
#include "tests/support/project_paths.h"

namespace trov::test {

std::set<std::string> tool_command_names() {
    const ProcessResult usage = run({program_path("zv3tool"), "--help"});
    // The newline and two spaces tie a match to the start of a row.
    static const std::regex row(R"(\n  (\S+) <iso>)");
    std::set<std::string> names;
    for (auto match = std::sregex_iterator(usage.out.begin(), usage.out.end(), row);
         match != std::sregex_iterator(); ++match) {
        names.insert((*match)[1].str());
    }
    return names;
}

}  // namespace trov::test
