#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/project_paths.h"
#include "tests/support/tool_commands.h"

namespace trov::test {
namespace {

/// The lines of the page's command tables, by the command each row names: a row starts with the
/// command's name in backquotes.
std::map<std::string, std::vector<int>> command_rows(const std::string& page) {
    static const std::regex row(R"(^\| `([^`]+)` \|)");
    std::map<std::string, std::vector<int>> rows;
    std::istringstream lines(page);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::smatch match;
        if (std::regex_search(line, match, row)) {
            rows[match[1].str()].push_back(number);
        }
    }
    return rows;
}

/// The registry is the one list of commands; the page follows it both ways, one row each.
TEST(ToolDocs, ListEveryCommandOnceAndNoOther) {
    const std::set<std::string> names = tool_command_names();
    ASSERT_THAT(names, testing::Contains("info"));
    const std::map<std::string, std::vector<int>> rows =
        command_rows(file_text(source_path("docs/dev/TOOL.md")));
    ASSERT_THAT(rows, testing::Contains(testing::Key("info")))
        << "the scan of docs/dev/TOOL.md found no command rows";
    for (const std::string& name : names) {
        EXPECT_TRUE(rows.contains(name)) << name << " has no row in docs/dev/TOOL.md";
    }
    for (const auto& [name, lines] : rows) {
        EXPECT_TRUE(names.contains(name))
            << "docs/dev/TOOL.md:" << lines.front() << " is the row of " << name
            << ", which is no command of the tool: remove the row, or rename it";
        EXPECT_EQ(lines.size(), 1u) << "docs/dev/TOOL.md has " << lines.size() << " rows of "
                                    << name << ", at lines " << testing::PrintToString(lines);
    }
}

/// The matches of the first group of `pattern` in `text`.
std::set<std::string> names_in(const std::string& text, const std::regex& pattern) {
    std::set<std::string> names;
    for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end;
         ++match) {
        names.insert((*match)[1].str());
    }
    return names;
}

/// The tool's own environment variables are no game's, so `trov --help` does not name them: the
/// page does, both ways.
TEST(ToolDocs, NameEveryVariableTheToolReadsAndNoOther) {
    std::set<std::string> read;
    for (const std::filesystem::path& file : source_files("tool")) {
        read.merge(names_in(file_text(file), std::regex(R"re("(TROV_[A-Z0-9_]+)")re")));
    }
    ASSERT_THAT(read, testing::Contains("TROV_TRACK_AI")) << "the scan of tool/ found nothing";
    const std::set<std::string> named =
        names_in(file_text(source_path("docs/dev/TOOL.md")), std::regex("`(TROV_[A-Z0-9_]+)`"));
    for (const std::string& name : read) {
        EXPECT_TRUE(named.contains(name)) << name << " is read under tool/ but docs/dev/TOOL.md "
                                          << "does not name it in backquotes";
    }
    for (const std::string& name : named) {
        EXPECT_TRUE(read.contains(name))
            << "docs/dev/TOOL.md names " << name << ", which nothing under tool/ reads";
    }
}

}  // namespace
}  // namespace trov::test
