/*
 * Compares the table of environment switches with the names quoted in the engine's sources, in
 * both directions, and checks the help text made for them. The names come from a regex scan that
 * leaves out the table's own file. The layout checks capture what print_launch_help() writes to
 * stdout and measure columns in it.
 */
#include "app/launch/environment_switches.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "app/launch/usage.h"
#include "core/text/strings.h"
#include "tests/app/launch/quoted_names.h"

namespace trov {
namespace {

namespace fs = std::filesystem;

/// The file that holds the table names every switch, so it proves nothing about the readers.
const fs::path kTableFile = "app/launch/environment_switches.cpp";

/// Every quoted name of a switch in the engine's sources.
std::set<std::string> names_in_sources() {
    // The first group holds the name without its quotes, and that is the group the scan collects.
    // The closing quote must follow directly, so "TROV_RACE" counts but a string such as
    // "TROV_RACE=1" does not.
    const std::regex quoted_name(R"re("((TROV_[A-Z0-9_]+)|OSKADEL(_[A-Z0-9_]+)?)")re");
    return test::quoted_names_in_sources(quoted_name, kTableFile);
}

std::set<std::string> names_in_table() {
    std::set<std::string> names;
    for (const SwitchGroup& group : environment_switch_groups()) {
        for (const EnvironmentSwitch& entry : group.switches) {
            // The set would swallow a repeated name, so the result of emplace is what reveals it.
            EXPECT_TRUE(names.emplace(entry.name).second) << entry.name << " is listed twice";
        }
    }
    return names;
}

std::string launch_help() {
    testing::internal::CaptureStdout();
    print_launch_help();
    return testing::internal::GetCapturedStdout();
}

TEST(EnvironmentSwitches, TheTableListsEverySwitchTheCodeReadsAndNoOther) {
    const std::set<std::string> read = names_in_sources();
    const std::set<std::string> listed = names_in_table();
    ASSERT_THAT(read, testing::Contains("TROV_RACE")) << "the scan of the sources found nothing";
    for (const std::string& name : read) {
        EXPECT_TRUE(listed.contains(name))
            << name << " is read under src/ but missing from src/" << kTableFile.string();
    }
    for (const std::string& name : listed) {
        EXPECT_TRUE(read.contains(name)) << name << " is listed but nothing under src/ reads it";
    }
}

TEST(EnvironmentSwitches, HelpNamesEverySwitchWithinTheWidth) {
    const std::string help = launch_help();
    for (const std::string& name : names_in_table()) {
        // The character after the name keeps a longer switch that begins with the same letters
        // from passing for this one.
        EXPECT_THAT(help, testing::ContainsRegex("\n  " + name + "[=< ]")) << name;
    }
    const std::string switches = help.substr(help.find("Testing variables"));
    for (const std::string_view line : split(switches, '\n')) {
        EXPECT_LE(line.size(), 100u) << line;
    }
}

TEST(EnvironmentSwitches, AMeaningStartsInItsColumnAndGoesOnThere) {
    const std::string help = launch_help();
    EXPECT_THAT(help, testing::HasSubstr("\n  TROV_SHOT_FRAME=<n>          --shot saves frame n"));
    // Meanings start after 31 characters: TROV_SHOT_FRAME=<n> takes 21 with its indent and gets 10
    // spaces. This entry takes 30, so it keeps a gap of two spaces and its meaning starts one
    // character late.
    EXPECT_THAT(help, testing::HasSubstr("\n  TROV_CAPTURE3D=<f>,<n>,<png>  save n frames"));
    const std::size_t pointer = help.find("\n  TROV_POINTER_SCRIPT=");
    const std::size_t next_line = help.find('\n', pointer + 1);
    // Compares 31 spaces and then the 32nd character with itself, so this line tests the indent
    // alone. The next one makes sure that the text really begins there.
    EXPECT_EQ(help.substr(next_line + 1, 32), std::string(31, ' ') + help[next_line + 32]);
    EXPECT_NE(help[next_line + 32], ' ');
}

}  // namespace
}  // namespace trov
