/*
 * Holds the option table, the sources, the help text and the argument parser against each other. A
 * scan of quoted names shows which options the code reads, and each row has to agree with it
 * through read_here. The rows then drive the other checks: every option must appear in the help
 * and must be accepted with or without a value as its row says, so a new row is tested without a
 * change here.
 */
#include "app/launch/launch_option_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "app/launch/argument_check.h"
#include "app/launch/launch_options.h"
#include "app/launch/usage.h"
#include "core/text/strings.h"
#include "tests/app/launch/quoted_names.h"

namespace trov {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// The file that holds the table names every option, so it proves nothing about the readers.
const fs::path kTableFile = "app/launch/launch_option_table.cpp";

/// Every long option named in quotes in the engine's sources.
std::set<std::string> options_in_sources() {
    // The closing quote must come right after the name, so an option that is merely mentioned
    // inside a longer message is not counted as read.
    return test::quoted_names_in_sources(std::regex(R"re("(--[a-z][a-z0-9-]*)")re"), kTableFile);
}

std::string launch_help() {
    testing::internal::CaptureStdout();
    print_launch_help();
    return testing::internal::GetCapturedStdout();
}

TEST(LaunchOptionTable, ListsEveryOptionTheCodeReadsAndEachRowIsReadHere) {
    const std::set<std::string> read = options_in_sources();
    // An empty scan would let the loop below pass without checking anything.
    ASSERT_THAT(read, testing::Contains("--screen")) << "the scan of the sources found nothing";
    for (const std::string& name : read) {
        EXPECT_NE(find_launch_option(name), nullptr)
            << name << " is read under src/ but missing from src/" << kTableFile.string();
    }
    std::set<std::string> listed;
    for (const LaunchOption& option : launch_options()) {
        EXPECT_TRUE(listed.emplace(option.name).second) << option.name << " is listed twice";
        // Works both ways: a row marked read_here needs a reader in the sources, and a row not
        // marked so must have none.
        EXPECT_EQ(read.contains(std::string(option.name)), option.read_here)
            << option.name
            << (option.read_here ? " is listed but nothing under src/ reads it"
                                 : " is read here, yet its row says it is not");
    }
}

TEST(LaunchOptionTable, TheHelpShowsEachRowInItsColumnsWithinTheWidth) {
    const std::string help = launch_help();
    // Cuts the help off before the list of screens, so that a name found further down cannot stand
    // in for a missing row.
    const std::string options = help.substr(0, help.find("\nScreens"));
    for (const LaunchOption& option : launch_options()) {
        // A row with an alias begins with the alias, as in "-h, --help", so that is the name to
        // look for at the start of the line.
        const std::string name(option.alias.empty() ? option.name : option.alias);
        EXPECT_THAT(options, testing::ContainsRegex("\n  " + name + "[ ,]")) << name;
    }
    EXPECT_THAT(options, HasSubstr("\n  --screen <id>          open a screen instead"));
    EXPECT_THAT(options, HasSubstr("\n  -h, --help             this text\n"));
    // Descriptions start after 25 characters: "--screen <id>" takes 15 with its indent and gets 10
    // spaces. This option takes 29, so its description follows after two spaces, and the
    // continuation line returns to column 25.
    EXPECT_THAT(options, HasSubstr("\n  --probe-3d gles|gles_driver  for launchers: exit 0"));
    EXPECT_THAT(options, HasSubstr("\n                         1 when not, and open nothing\n"));
    for (const std::string_view line : split(help, '\n')) {
        EXPECT_LE(line.size(), 100u) << line;
    }
}

TEST(LaunchOptionTable, EveryOptionIsTakenWithTheValueItNamesAndNoValueIsTakenForTheDisc) {
    for (const LaunchOption& option : launch_options()) {
        const std::string name(option.name);
        SCOPED_TRACE(name);
        if (!option.takes_value()) {
            EXPECT_EQ(launch_usage_error({name}), std::nullopt);
            // An option without a value must leave the next argument alone, so disc.iso is still
            // taken as the disc.
            EXPECT_EQ(LaunchOptions::parse({name, "disc.iso"}).disc_path, "disc.iso");
            continue;
        }
        EXPECT_EQ(launch_usage_error({name}), name + " needs a value");
        // value.iso looks like a disc but belongs to the option. A parser that did not skip it
        // could take it for the disc.
        const LaunchOptions parsed = LaunchOptions::parse({name, "value.iso", "disc.iso"});
        EXPECT_EQ(parsed.disc_path, "disc.iso");
    }
    EXPECT_EQ(launch_usage_error({"-h"}), std::nullopt);
    // One letter too many makes the option unknown; it is not matched by its beginning, --hub.
    EXPECT_EQ(launch_usage_error({"--hubb"}), "unknown option --hubb");
}

TEST(LaunchOptionTable, TheParserKeepsWhatTheGameOpens) {
    // Covers the stored values, with the disc after --hub, which takes none.
    const LaunchOptions parsed = LaunchOptions::parse(
        {"--screen", "cars", "--browse", "car/a.zvm", "--shot", "out.png", "--hub", "x.chd"});
    EXPECT_EQ(parsed.screen_id, "cars");
    EXPECT_EQ(parsed.browse_path, "car/a.zvm");
    EXPECT_EQ(parsed.shot_path, "out.png");
    EXPECT_TRUE(parsed.developer_hub);
    EXPECT_EQ(parsed.disc_path, "x.chd");
}

}  // namespace
}  // namespace trov
