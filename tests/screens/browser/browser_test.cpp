/*
 * Covers the file browser from its text helpers up to the screen. Hex rows and texture
 * descriptions are checked on bytes built in memory, including a set damaged on purpose. The
 * screen tests run the app on the sample disc but drive the browser screen directly, one button at
 * a time. They judge it by the pictures it writes below the data folder and by the pops it asks of
 * the app.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/files/host_files.h"
#include "core/text/strings.h"
#include "disc/mods/pack_files.h"
#include "model/texture/decode/replacement.h"
#include "sample/kit/texture_set.h"
#include "screens/browser/browser_screen.h"
#include "screens/browser/browser_textures.h"
#include "screens/browser/hex_dump.h"
#include "tests/app/app_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"
#include "video/png.h"

namespace trov::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(HexDump, RowsOfEightBytesWithTheirCharacters) {
    // A short last row is not padded: its characters follow the last byte at once. Both 0x00 and
    // 0x7f have no printable form and appear as dots.
    const Bytes five = {'Z', 'V', 0x00, 0x7f, '3'};
    EXPECT_THAT(hex_dump_rows(five, 16), ElementsAre("0000 5a 56 00 7f 33 ZV..3"));

    const Bytes twenty(20, 'a');
    // Twenty bytes would take three rows of 8, 8 and 4, so the limit of 2 drops the last.
    EXPECT_THAT(hex_dump_rows(twenty, 2), ElementsAre("0000 61 61 61 61 61 61 61 61 aaaaaaaa",
                                                      "0008 61 61 61 61 61 61 61 61 aaaaaaaa"));
    EXPECT_THAT(hex_dump_rows({}, 16), IsEmpty());
}

/// Two sets one after the other, the second holding a palette-animated texture.
Bytes two_sets() {
    Bytes file = sample::texture_set_of({sample::Picture(8, 4, 0xff0000ff)});
    // Rounds the first set up to a multiple of 16 bytes so that the second starts on such a
    // boundary: 100 bytes would become 112, while 112 would stay.
    file.resize((file.size() + 15) / 16 * 16);
    sample::TextureSet second;
    second.add(sample::Picture(16, 16, 0xff00ff00));
    second.add_animated({sample::Picture(4, 4, 0xffffffff), sample::Picture(4, 4, 0xff000000)},
                        {.seconds = {0.5f, 0.5f}});
    const Bytes set = second.write();
    file.insert(file.end(), set.begin(), set.end());
    return file;
}

TEST(BrowserTextures, DescribesEachTextureOfEachSetWithItsKey) {
    const Bytes file = two_sets();
    const std::size_t second = find_tex1_sets(file).at(1);
    // The keys are taken from the bytes that begin at the second set, not from the start of the
    // file.
    const auto second_keys = texture_pack::keys_of_set(ByteSpan(file).subspan(second));
    texture_pack::PackFiles pack;
    // The pack replaces one texture of the three, so the other lines must not mention a
    // replacement.
    pack.add_file(second_keys.at(0), "/mods/green.png", "greener", 1);

    const std::vector<BrowsedTexture> found = browse_textures("x.bin", file, &pack);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_THAT(found[0].line, testing::StartsWith("set @0 tex 1/1  8x4 CT32  key "));
    // The set's offset is printed in hexadecimal, and textures are numbered from 1 within their
    // own set.
    EXPECT_EQ(found[1].line, strprintf("set @%zx tex 1/2  16x16 CT32  key %s  (replaced: greener)",
                                       second, texture_pack::key_name(second_keys[0]).c_str()));
    EXPECT_THAT(found[2].line, HasSubstr("tex 2/2  4x4 "));
    EXPECT_THAT(found[2].line, testing::EndsWith("  animated"));
    EXPECT_EQ(found[1].image.width, 16u);
    // One entry for each texel: 16 * 16 = 256.
    EXPECT_EQ(found[1].image.rgba.size(), 256u);
}

TEST(BrowserTextures, ADamagedSetEndsTheSearchButKeepsWhatCameBefore) {
    Bytes file = two_sets();
    const std::size_t second = find_tex1_sets(file).at(1);
    // The second set's buffer table points far past its end.
    for (std::size_t i = 28; i < 32; ++i) {
        // Four bytes of 0x7f read as 0x7f7f7f7f in either byte order, far more than the size of
        // the file.
        file[second + i] = 0x7f;
    }
    const LogCapture log;
    const std::vector<BrowsedTexture> found = browse_textures("x.bin", file, nullptr);
    // The first set's single texture was found before the damage and must survive it.
    EXPECT_EQ(found.size(), 1u);
    EXPECT_THAT(log.warnings(), HasSubstr("Texture decode failed for x.bin: "));
}

std::vector<std::string> pictures_below(const std::string& folder) {
    std::vector<std::string> found;
    // The folder need not exist when nothing was saved, and the directory iterator would throw on
    // a missing one.
    if (!std::filesystem::exists(folder)) {
        return found;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".png") {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

class Browser : public AppTest {
protected:
    // Starts the app and runs one update, so the screen has dealt with its path before the test
    // presses a button.
    void open(const std::string& path) {
        start({sample_disc_path()});
        screen = make_browser_screen(path);
        update();
    }

    void update(std::optional<PadButton> button = {}) {
        // The field is set afresh on each call, so a button counts for one update and a call
        // without one clears it.
        app->menu_input.pressed = button ? pad_bit(*button) : 0;
        // The screen is held by the fixture and never pushed to the app, so a request to close
        // shows up as a count in pending_pops.
        screen->update(*app, 0);
        screen->render(*app, *app->ui);
    }

    std::unique_ptr<Screen> screen;
};

TEST_F(Browser, SavesTheOpenedFilesTexturesAndClimbsToTheRootBeforeClosing) {
    // The doubled slash and the backslash are deliberate: the path must still lead to the file in
    // cars/day.
    open("cars//day\\arden_coupe");
    update(PadButton::Square);
    const std::vector<std::string> pictures = pictures_below(app->data_dir + "texture-dump");
    ASSERT_FALSE(pictures.empty());
    for (const std::string& picture : pictures) {
        const std::optional<Bytes> bytes = read_host_file(picture);
        ASSERT_TRUE(bytes);
        EXPECT_GT(video::decode_png(*bytes, 4096).width, 0u) << picture;
    }

    // The file lies two folders deep, so two presses climb to the root without closing and the
    // third asks for the pop.
    update(PadButton::Triangle);
    update(PadButton::Triangle);
    EXPECT_EQ(app->pending_pops, 0);
    update(PadButton::Triangle);
    EXPECT_EQ(app->pending_pops, 1);
}

TEST_F(Browser, SquareWithNothingOpenedWritesNothing) {
    // This path names a folder, so there is no opened file whose textures Square could save.
    open("cars/day/");
    update(PadButton::Square);
    EXPECT_THAT(pictures_below(app->data_dir + "texture-dump"), IsEmpty());
}

}  // namespace
}  // namespace trov::test
