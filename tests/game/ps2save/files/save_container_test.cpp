/*
 * Builds the console save folder for a data file, writes it as a memory card, PSU, raw file or
 * plain folder, and finds the data file again in each of them. read_ps2_save_look takes the icon
 * and description from the disc, ps2_save_files adds the data file and thumbnail, ps2_save_dir
 * makes the folder, and write_ps2_save picks the form from the path. Much of the rest is about
 * refusal: an existing target is replaced only if it is empty or holds this game's own save, and
 * otherwise its bytes must stay as they were.
 */
#include "game/ps2save/files/save_container.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/files/host_files.h"
#include "game/ps2save/payload.h"
#include "memcard/card_image.h"
#include "memcard/psu.h"
#include "sample/saves/save_icon.h"
#include "tests/support/format_error_of.h"
#include "tests/support/temp_dir.h"

namespace trov::game {
namespace {

constexpr const char* kName = "BUTROV-00001GAMEDATA";
// The version and region that mark a data file as this game's; a raw file has no folder name to go
// by and is judged by these.
constexpr Ps2DataKind kOurs{.version = 7, .region = 1};

// Stands in for the disc, with just the two icon files on it; other paths are missing. sys_size
// lets a test cut the description short.
ReadFn disc_icons(std::size_t sys_size = 964) {
    return [sys_size](const std::string& path) -> std::optional<Bytes> {
        if (path == "menu/icon/icon.sys") {
            Bytes sys = sample::save_icon_sys();
            sys.resize(sys_size);
            return sys;
        }
        if (path == std::string("menu/icon/") + sample::kSaveIconName) {
            return sample::save_icon();
        }
        return std::nullopt;
    };
}

// A small data file whose version 7 and region 1 agree with kOurs.
Bytes close_data() {
    return ps2save::close_payload(Bytes(500, 7), 7, 1);
}

// Goes through the three steps of an export: the look from the disc, the files of the save, and
// the folder around them.
ps2::McDir save_dir(Bytes data_file = close_data()) {
    const Ps2SaveLook look =
        read_ps2_save_look(disc_icons(), sample::kSaveIconName, ps2_game_title());
    return ps2_save_dir(kName, ps2_save_files(look, kName, std::move(data_file), Bytes(96, 1)));
}

TEST(SaveContainer, FormatsByExtension) {
    // The extension is compared without regard to case. An unknown extension, or none, falls back
    // on PSU.
    const std::pair<const char*, Ps2ExportFormat> kCases[] = {
        {"a.PS2", Ps2ExportFormat::card}, {"a.mcd", Ps2ExportFormat::card},
        {"a.Raw", Ps2ExportFormat::raw},  {"a.psu", Ps2ExportFormat::psu},
        {"a.bin", Ps2ExportFormat::psu},  {"folder", Ps2ExportFormat::psu},
    };
    for (const auto& [path, format] : kCases) {
        EXPECT_EQ(ps2_export_format(path), format) << path;
    }
}

TEST(SaveContainer, TheFolderHoldsFourFilesAndAPatchedDescription) {
    const ps2::McDir dir = save_dir();
    ASSERT_EQ(dir.files.size(), 4u);
    EXPECT_EQ(dir.files[0].name, "icon0.ico");
    EXPECT_EQ(dir.files[0].bytes, sample::save_icon());
    EXPECT_EQ(dir.files[2].name, kName);
    EXPECT_EQ(dir.files[3].name, "thumbnail");
    const Bytes& sys = dir.files[1].bytes;
    ASSERT_EQ(sys.size(), 964u);
    // The title's length in bytes stands at offset 6 and the title at 192, so 26 bytes end at 218,
    // where a zero has to follow.
    EXPECT_EQ(read_u16(sys, 6), 26);
    EXPECT_EQ(Bytes(sys.begin() + 192, sys.begin() + 218), ps2_game_title());
    EXPECT_EQ(sys[218], 0);
    // The description names three icons in fields 64 bytes apart. Here they all have to point to
    // the one icon file that is saved.
    for (const std::size_t at : {260u, 324u, 388u}) {
        EXPECT_EQ(read_cstring(sys, at), "icon0.ico");
    }

    // A title of 70 bytes is cut to 66. It then ends at 258, which leaves two zero bytes before
    // the first icon name at 260.
    Ps2SaveLook look = read_ps2_save_look(disc_icons(), sample::kSaveIconName, Bytes(70, 'x'));
    const auto files = ps2_save_files(look, kName, {}, {});
    EXPECT_EQ(read_u16(files[1].bytes, 6), 66);
    EXPECT_EQ(files[1].bytes[192 + 65], 'x');
    EXPECT_EQ(files[1].bytes[192 + 66], 0);
}

TEST(SaveContainer, ADiscWithoutItsIconsCannotExport) {
    const std::string message = "disc: menu/icon/icon.sys or ICON_kelvo.ico missing";
    EXPECT_EQ(test::format_error_of(
                  [] { read_ps2_save_look(disc_icons(963), sample::kSaveIconName, {}); }),
              message);
    EXPECT_EQ(test::format_error_of([] { read_ps2_save_look(disc_icons(), "ICON_other.ico", {}); }),
              "disc: menu/icon/icon.sys or ICON_other.ico missing");
}

TEST(SaveContainer, EveryFormFindsItsDataFileAgain) {
    test::TempDir dir;
    const ps2::McDir save = save_dir();
    // The last two names have no save extension and become folders, with the save folder inside.
    // The reader gets just the path and has to find out for itself which form it is.
    for (const char* name : {"out.psu", "out.PS2", "out.raw", "folder", "out.bin"}) {
        const std::string path = dir.path(name);
        write_ps2_save(save, path, kOurs);
        EXPECT_EQ(ps2_data_file_at(path, kName, kOurs), close_data()) << name;
    }
    // A card is written at its full size however small the save is, while a raw file is the data
    // file and nothing else.
    EXPECT_EQ(dir.read("out.PS2").size(), ps2::kCardImageSize);
    EXPECT_EQ(dir.read("out.raw"), close_data());
    EXPECT_TRUE(host_is_directory(dir.path("out.bin/") + kName));
    // Inside the save folder itself, and a PSU named without its extension.
    EXPECT_EQ(ps2_data_file_at(dir.path("folder/") + kName, kName, kOurs), close_data());
    dir.write("psu_copy", ps2::write_psu(save));
    EXPECT_EQ(ps2_data_file_at(dir.path("psu_copy"), kName, kOurs), close_data());
}

TEST(SaveContainer, FindingFailsWithTheFolderName) {
    test::TempDir dir;
    // A sound card, but with a folder of another name, so the search has to end without a match.
    dir.write("other.ps2", ps2::make_card({{"OTHER", {{"OTHER", Bytes(10)}}, 0}}, 0));
    host_make_dir(dir.path("empty"));
    EXPECT_EQ(test::format_error_of([&] { ps2_data_file_at(dir.path("other.ps2"), kName, kOurs); }),
              std::string("no game save of this disc (") + kName + ") found");
    EXPECT_EQ(test::format_error_of([&] { ps2_data_file_at(dir.path("empty"), kName, kOurs); }),
              std::string("no game save of this disc (") + kName + ") in " + dir.path("empty"));
    EXPECT_EQ(test::format_error_of([&] { ps2_data_file_at(dir.path("none"), kName, kOurs); }),
              "cannot read " + dir.path("none") + ": no such file");
    // A data file of the other edition's version is no raw file: it is handed on as it is.
    const Bytes other_version = ps2save::close_payload(Bytes(10), 100, 1);
    // Version 100 is not the version in kOurs, so its region is not compared and the bytes are
    // returned unchanged. The file further down has version 7 and is held to its region.
    dir.write("other.raw", other_version);
    EXPECT_EQ(ps2_data_file_at(dir.path("other.raw"), kName, kOurs), other_version);
    // Another release's raw file is refused, as its folder of another name is in a card or PSU.
    const std::string pal = dir.write("pal.raw", ps2save::close_payload(Bytes(500, 7), 7, 2));
    EXPECT_EQ(test::format_error_of([&] { ps2_data_file_at(pal, kName, kOurs); }),
              "data file: " + pal +
                  " holds another release's save data (region 2), not this disc's (region 1)");
}

TEST(SaveContainer, ACardHoldingOtherSavesIsNeverReplaced) {
    test::TempDir dir;
    const Bytes other_card = ps2::make_card({{"OTHER", {{"x", Bytes(10)}}, 0}}, 0);
    // The card can be read, but its folder is not this save's. Writing a fresh card over it would
    // lose that folder, so the write stops before it touches the file.
    const std::string path = dir.write("card.ps2", other_card);
    EXPECT_EQ(test::format_error_of([&] { write_ps2_save(save_dir(), path, kOurs); }),
              "memory card: " + path + " holds other saves");
    EXPECT_EQ(dir.read("card.ps2"), other_card);
    // Nor is a file that is not a card of ours: one a byte short, or anything else.
    Bytes short_card = other_card;
    short_card.pop_back();
    for (const Bytes& foreign : {short_card, Bytes(100, 'x')}) {
        const std::string other = dir.write("other.ps2", foreign);
        // The message goes on with the reason, which differs between the two files, so only its
        // beginning is compared: rfind from position 0 gives 0 if the text starts with it.
        EXPECT_EQ(test::format_error_of([&] { write_ps2_save(save_dir(), other, kOurs); })
                      .rfind("memory card: " + other +
                                 " is not written over: it is not a "
                                 "memory-card image of ours or an empty one: ",
                             0),
                  0u);
        EXPECT_EQ(dir.read("other.ps2"), foreign);
    }
    // An empty file and an empty card hold nothing to lose.
    for (const Bytes& empty : {Bytes(), ps2::make_card({}, 0)}) {
        const std::string path_of_empty = dir.write("empty.ps2", empty);
        write_ps2_save(save_dir(), path_of_empty, kOurs);
        EXPECT_EQ(ps2_data_file_at(path_of_empty, kName, kOurs), close_data());
    }
    // A card that holds only this save is brought up to date.
    const std::string own = dir.path("own.ps2");
    // The first data file is three loose bytes without a valid header. The card is still taken as
    // this game's own, because the folder name decides.
    write_ps2_save(save_dir(Bytes(3, 1)), own, kOurs);
    write_ps2_save(save_dir(), own, kOurs);
    EXPECT_EQ(ps2_data_file_at(own, kName, kOurs), close_data());
}

TEST(SaveContainer, APsuOrDataFileThatIsNotThisGamesSaveIsNeverReplaced) {
    test::TempDir dir;
    const ps2::McDir other_game{"BESLES-99999VEXLIN", {{"BESLES-99999VEXLIN", Bytes(600, 3)}}, 0};
    // Five ways not to be this game's save: another game's PSU, a text with a PSU's extension, a
    // raw file of another version, one of another region, and bytes that are no data file. Reading
    // lets the other version through, but writing over it is refused.
    const std::pair<const char*, Bytes> foreign[] = {
        {"other.psu", ps2::write_psu(other_game)},
        {"notes.psu", to_bytes("my notes, not a save")},
        {"other.raw", ps2save::close_payload(Bytes(500, 7), 100, 1)},
        {"pal.raw", ps2save::close_payload(Bytes(500, 7), 7, 2)},
        {"photo.raw", Bytes(4096, 0x55)},
    };
    for (const auto& [name, bytes] : foreign) {
        const std::string path = dir.write(name, bytes);
        const std::string refusal =
            test::format_error_of([&] { write_ps2_save(save_dir(), path, kOurs); });
        EXPECT_NE(refusal.find(path + " is not written over: "), std::string::npos) << refusal;
        // The message alone would not show that the file survived, so its bytes are compared too.
        EXPECT_EQ(dir.read(name), bytes) << name;
    }
    EXPECT_NE(test::format_error_of([&] {
                  write_ps2_save(save_dir(), dir.path("other.psu"), kOurs);
              }).find("it holds another game's save (BESLES-99999VEXLIN)"),
              std::string::npos);
    // This game's own save of either form is brought up to date.
    for (const char* name : {"own.psu", "own.raw"}) {
        // The older save has to carry version 7 and region 1 as well, or the second write would be
        // refused for the raw file.
        write_ps2_save(save_dir(ps2save::close_payload(Bytes(20, 2), 7, 1)), dir.path(name), kOurs);
        write_ps2_save(save_dir(), dir.path(name), kOurs);
        EXPECT_EQ(ps2_data_file_at(dir.path(name), kName, kOurs), close_data()) << name;
    }
}

TEST(SaveContainer, AFileThatIsNoSaveIsJudgedBeforeItIsRead) {
    test::TempDir dir;
    Bytes card = ps2::make_card({{kName, {{kName, close_data()}}, 0}}, 0);
    // One byte less than a full card fits neither accepted size, with or without spare bytes, and
    // the message gives both.
    card.resize(card.size() - 1);
    dir.write("cut.ps2", card);
    EXPECT_EQ(test::format_error_of([&] { ps2_data_file_at(dir.path("cut.ps2"), kName, kOurs); }),
              "memory card: " + dir.path("cut.ps2") +
                  ": truncated or padded card image: 8650751 bytes, where its 8192 clusters "
                  "take 8650752 with spare bytes or 8388608 without");
    // Below the smaller of the two sizes the card is called truncated, with no mention of padding.
    card.resize(4096);
    dir.write("stub.ps2", card);
    EXPECT_EQ(test::format_error_of([&] { ps2_data_file_at(dir.path("stub.ps2"), kName, kOurs); }),
              "memory card: " + dir.path("stub.ps2") +
                  ": truncated card image: 4096 bytes, less than the 8388608 of a card");

    // A file larger than any card is refused by its size alone.
    const std::string huge = dir.path("huge.ps2");
    // Stretches a one-byte file to 4 GiB without writing the data. The long long is needed because
    // 4 shifted by 30 does not fit in an int. The size is over the limit of 66 MiB, so the file is
    // refused without being loaded.
    ASSERT_EQ(truncate(dir.write("huge.ps2", "x").c_str(), 4ll << 30), 0);
    EXPECT_EQ(test::format_error_of([&] { ps2_data_file_at(huge, kName, kOurs); }),
              "cannot read " + huge + ": 4294967296 bytes, more than 69206016");
    // A folder can be opened by path like a file, so it gets a message of its own.
    ASSERT_TRUE(host_make_dir(dir.path("folder")));
    EXPECT_EQ(test::format_error_of([&] { read_ps2_save_file(dir.path("folder")); }),
              "cannot read " + dir.path("folder") + ": a folder, not a file");
}

}  // namespace
}  // namespace trov::game
