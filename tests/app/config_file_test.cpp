/*
 * Follows ConfigFile through the states that decide whether save() may touch the player's file.
 * load() sets the first state, and later calls to save() or take_over() can move it on. Each test
 * brings the file on disk into an awkward condition, saves against it, then lifts the condition
 * and saves again on the same object, comparing state, warning and file content.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "app/settings/config_file.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

namespace fs = std::filesystem;
using State = ConfigFile::State;

IniDocument with_units(const char* units) {
    IniDocument config;
    config.set("race", "units", units);
    return config;
}

TEST(ConfigFile, AFileThatIsNotReadIsWrittenOverOnlyOnceThePlayerSaysSo) {
    const test::TempDir data;
    const std::string path = data.write("config.ini", "[race]\nunits = kmh\n");
    // Growing the file to 16777216 + 1 bytes puts it one byte over the limit, so load() returns an
    // empty document.
    fs::resize_file(path, IniDocument::kLargestFile + 1);
    ConfigFile file;
    EXPECT_TRUE(file.load(path).sections.empty());
    EXPECT_EQ(file.state(), State::untouched);
    EXPECT_THAT(file.warning(), testing::HasSubstr("16777217 bytes, more than 16777216"));

    // Without consent this save does nothing: the size below is unchanged. After take_over() the
    // same call replaces the whole file.
    file.save(with_units("mph"));
    EXPECT_EQ(fs::file_size(path), IniDocument::kLargestFile + 1);
    file.take_over();
    file.save(with_units("mph"));
    EXPECT_EQ(file.state(), State::in_use);
    EXPECT_EQ(file.warning(), "");
    EXPECT_EQ(data.read_text("config.ini"), "[race]\nunits = mph\n\n");
}

TEST(ConfigFile, AReadOnlyFileIsLeftAloneUntilItMayBeWrittenAgain) {
    const test::TempDir data;
    const std::string path = data.write("config.ini", "[race]\nunits = kmh\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    ConfigFile file;
    EXPECT_EQ(file.load(path).get_or("race", "units"), "kmh");
    EXPECT_EQ(file.state(), State::read_only);
    file.take_over();  // only for a file that was not read
    file.save(with_units("mph"));
    EXPECT_EQ(data.read_text("config.ini"), "[race]\nunits = kmh\n");
    EXPECT_THAT(file.warning(), testing::HasSubstr("read-only"));

    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    // The file is not loaded again, so save() itself must notice that writing is allowed once
    // more.
    file.save(with_units("mph"));
    EXPECT_EQ(file.state(), State::in_use);
    EXPECT_EQ(data.read_text("config.ini"), "[race]\nunits = mph\n\n");
}

TEST(ConfigFile, AFailedWriteIsSaidAndTheNextChangeTriesAgain) {
    const test::TempDir data;
    ConfigFile file;
    // A missing file is no error when loading. The missing folder shows up at the first save,
    // which cannot create the file there.
    EXPECT_TRUE(file.load(data.path("gone/config.ini")).sections.empty());
    EXPECT_EQ(file.state(), State::in_use);
    file.save(with_units("mph"));
    EXPECT_EQ(file.state(), State::not_saved);
    EXPECT_FALSE(file.reason().empty());
    EXPECT_THAT(file.warning(), testing::StartsWith("Settings not saved (config.ini: "));

    fs::create_directory(data.path("gone"));
    file.save(with_units("mph"));
    EXPECT_EQ(file.state(), State::in_use);
    EXPECT_TRUE(fs::is_regular_file(data.path("gone/config.ini")));
}

}  // namespace
}  // namespace trov
