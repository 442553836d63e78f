/*
 * Checks how music files are recognised, opened, decoded, measured for loudness and read for tags,
 * and how a folder of them becomes a list of songs saved as text. ffmpeg makes the real files once
 * for the suite, and cases that need a damaged, huge or odd file build it themselves. A library
 * scans in the background, so its cases poll until the scan is over before they look at songs or
 * log lines. Inputs of several gigabytes are sparse files or a reader that makes up zeros, so they
 * take hardly any room.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "audio/library/music_library.h"
#include "audio/library/music_scan.h"
#include "audio/library/song_list.h"
#include "audio/music/loudness.h"
#include "audio/music/music_file.h"
#include "audio/music/music_tags.h"
#include "core/bytes/byte_writer.h"
#include "tests/audio/ffmpeg.h"
#include "tests/support/eventually.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

/// A chord that ffmpeg writes in every format the game plays, with a title and an artist.
class MusicFiles : public testing::Test {
protected:
    // Runs once for the suite because encoding is slow. The tests share these files, so one that
    // needs to change a file first copies it into a folder of its own.
    static void SetUpTestSuite() {
        dir = new test::TempDir;
        for (const char* name : {"song.mp3", "song.flac", "song.ogg", "song.wav"}) {
            test::ffmpeg({"-f", "lavfi", "-i",
                          "aevalsrc=0.3*sin(2*PI*440*t)+0.2*sin(2*PI*660*t)|0.25*sin(2*PI*550*t)"
                          ":s=44100:d=3",
                          "-metadata", "title=Test Tone", "-metadata", "artist=The Judges",
                          dir->path(name)});
        }
        test::ffmpeg({"-f", "lavfi", "-i", "sine=frequency=500:sample_rate=48000:duration=3",
                      dir->path("mono.wav")});
        // LOOPEND disagrees with LOOPSTART plus LOOPLENGTH on purpose: 80000 against 22050 + 44100
        // = 66150.
        for (const char* name : {"loop.flac", "loop.ogg"}) {
            test::ffmpeg({"-f", "lavfi", "-i", "sine=frequency=300:sample_rate=44100:duration=2",
                          "-metadata", "LOOPSTART=22050", "-metadata", "LOOPLENGTH=44100",
                          "-metadata", "LOOPEND=80000", dir->path(name)});
        }
    }

    // Deletes the folder here and not at program exit, which is why the pointer is a plain one.
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    static std::string path(const char* name) { return dir->path(name); }

    static test::TempDir* dir;
};

test::TempDir* MusicFiles::dir = nullptr;

TEST_F(MusicFiles, EveryFormatDecodesWithItsTags) {
    for (const char* name : {"song.mp3", "song.flac", "song.ogg", "song.wav"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<MusicStream> stream = open_music_file(path(name), false);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->sample_rate(), 44100u);
        EXPECT_EQ(stream->channels(), 2u);

        std::vector<std::int16_t> samples(2 * 4096);
        std::size_t frames = 0;
        int loudest = 0;
        // read() counts frames, not samples: 4096 frames of two channels fill the 8192 samples,
        // and 0 marks the end.
        for (std::size_t got; (got = stream->read(samples.data(), 4096)) > 0;) {
            frames += got;
            for (std::size_t i = 0; i < 2 * got; ++i) {
                loudest = std::max(loudest, std::abs(int{samples[i]}));
            }
        }
        // Lossy formats may add or lose some frames at the ends; 3000 allows for more than two MP3
        // frames of 1152.
        EXPECT_NEAR(frames, 3 * 44100, 3000);
        // The left channel's 0.3 and 0.2 can add up to 0.5 at most. The two sines do not peak
        // together, so the true peak is near 0.475, inside the allowed 0.45 to 0.55.
        EXPECT_NEAR(loudest, 0.5 * 32767, 0.05 * 32767);

        const MusicTags tags = read_music_tags(path(name), music_file_type(name));
        EXPECT_EQ(tags.title, "Test Tone");
        EXPECT_EQ(tags.artist, "The Judges");
    }
}

TEST_F(MusicFiles, LoudnessAgreesWithFfmpeg) {
    for (const char* name : {"song.flac", "song.wav", "song.ogg"}) {
        const std::unique_ptr<MusicStream> stream = open_music_file(path(name), false);
        const std::optional<Loudness> ours = measure_loudness(*stream);
        ASSERT_TRUE(ours) << name;
        EXPECT_NEAR(ours->lufs, test::ffmpeg_loudness(path(name)), 0.3) << name;
    }
    // A mono file counts as played on both speakers, which ffmpeg does not do.
    const std::unique_ptr<MusicStream> mono = open_music_file(path("mono.wav"), false);
    // The same signal on two speakers has twice the power, and 10 * log10(2) is 3.01 dB.
    EXPECT_NEAR(measure_loudness(*mono).value().lufs,
                test::ffmpeg_loudness(path("mono.wav")) + 3.01, 0.3);
}

TEST_F(MusicFiles, NeitherAPipeNorAFileLargerThanAnySongIsOpened) {
    const test::TempDir own;
    const std::string huge = own.write("huge.wav", dir->read("mono.wav"));
    ASSERT_EQ(truncate(huge.c_str(), 5ll << 30), 0);  // sparse: takes no room
    const std::string pipe = own.path("pipe.mp3");
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a missing
    // check would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const test::LogCapture log;

    EXPECT_FALSE(music_file_decodes(huge));
    EXPECT_FALSE(music_file_decodes(pipe));
    EXPECT_EQ(open_music_file(huge, false), nullptr);
    EXPECT_EQ(open_music_file(pipe, false), nullptr);
    EXPECT_EQ(read_music_tags(pipe, MusicFileType::mp3), MusicTags());
    // Five refused calls leave one line for each file, so asking again about the same file must
    // not repeat the warning.
    EXPECT_EQ(log.warnings(), "music: " + huge +
                                  " is not played: 5368709120 bytes, more than 4294967296\n"
                                  "music: " +
                                  pipe + " is not played: not a regular file\n");
}

TEST_F(MusicFiles, LoopTagsBoundWhatRepeats) {
    for (const char* name : {"loop.flac", "loop.ogg"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<MusicStream> stream = open_music_file(path(name), true);
        ASSERT_NE(stream, nullptr);
        std::vector<std::int16_t> samples(1000);
        std::size_t before_short_read = 0;
        std::size_t got = 0;
        // A read stops short at the loop's end instead of running on across it. If it ran on, each
        // read would give 1000 frames and this would not end.
        while ((got = stream->read(samples.data(), 1000)) == 1000) {
            before_short_read += got;
        }
        // 66 full reads and one of 150 frames: the loop ends at 66150, so LOOPLENGTH wins over
        // LOOPEND.
        EXPECT_EQ(before_short_read + got, 66150u);
        EXPECT_EQ(stream->read(samples.data(), 1000), 1000u);
        // The read after the short one starts again at LOOPSTART, and the position follows it back
        // instead of adding up all the frames played.
        EXPECT_DOUBLE_EQ(stream->position_seconds(), (22050 + 1000) / 44100.0);
    }
    const std::unique_ptr<MusicStream> once = open_music_file(path("loop.flac"), false);
    std::vector<std::int16_t> samples(4096);
    std::size_t frames = 0;
    for (std::size_t got; (got = once->read(samples.data(), 4096)) > 0;) {
        frames += got;
    }
    // Without looping the tags have no effect, and all 2 seconds of 44100 frames are played.
    EXPECT_EQ(frames, 88200u);
    EXPECT_EQ(once->read(samples.data(), 4096), 0u);
}

TEST(MusicFile, ALooseLookingFileIsNotMusic) {
    const test::TempDir own;
    // An MP3 frame starts with a byte of 0xFF, and a run of 'j' has none.
    const std::string junk = own.write("junk.mp3", std::string(3000, 'j'));
    EXPECT_FALSE(music_file_decodes(junk));
    EXPECT_TRUE(unplayable_music_file("a.M4A"));
    EXPECT_TRUE(unplayable_music_file("x.wv"));
    EXPECT_FALSE(unplayable_music_file("x.ogg"));
    // The type comes from what follows the last dot of the last path part, in any letter case. A
    // dot in a folder's name does not count, nor does one with nothing after it.
    const std::pair<const char*, MusicFileType> kinds[] = {
        {"Song.MP3", MusicFileType::mp3},         {"music\\song.Flac", MusicFileType::flac},
        {"track.wave", MusicFileType::wav},       {"track.oga", MusicFileType::ogg},
        {"album.mp3/cover", MusicFileType::none}, {"track.", MusicFileType::none}};
    for (const auto& [name, kind] : kinds) {
        EXPECT_EQ(music_file_type(name), kind) << name;
    }
}

/// A FLAC head whose only metadata block holds the given comments.
Bytes flac_with_comments(std::initializer_list<std::string_view> comments) {
    ByteWriter block;
    // An empty vendor string comes first in a Vorbis comment block, then the number of comments,
    // then each one as its length and text.
    block.u32(0);
    block.u32(static_cast<std::uint32_t>(comments.size()));
    for (const std::string_view comment : comments) {
        block.u32(static_cast<std::uint32_t>(comment.size()));
        block.text(comment);
    }
    const Bytes body = block.take();
    ByteWriter out;
    out.text("fLaC");
    // 0x80 marks the last metadata block and 4 is the type for Vorbis comments.
    out.u8(0x84);
    // The block's length has 24 bits, most significant first. The top byte is fixed at 0, so the
    // body must stay below 65536 bytes.
    out.u8(0);
    out.u16be(static_cast<std::uint16_t>(body.size()));
    out.bytes(body);
    return out.take();
}

TEST(MusicTags, CommentsNeedTheirWholeNameAndEqualsSign) {
    const auto tags = [](std::initializer_list<std::string_view> comments) {
        return parse_music_tags(MusicFileType::flac, flac_with_comments(comments));
    };
    EXPECT_EQ(tags({"ARTIST"}), MusicTags{});
    EXPECT_EQ(tags({"TITLE"}), MusicTags{});
    // An empty value does not count as found, so a later comment with the same name can still
    // supply it.
    EXPECT_EQ(tags({"artist=", "Artist=Second"}).artist, "Second");
    // The first value that is not empty wins, with the spaces around it trimmed.
    EXPECT_EQ(tags({"TiTlE=  Name  ", "title=Other"}).title, "Name");
    EXPECT_EQ(tags({"artistic=no"}).artist, "");
}

TEST_F(MusicFiles, ALibraryRescannedWhileItScansSettlesOnTheFolder) {
    const test::TempDir folder;
    for (const char* name : {"song.mp3", "song.flac", "song.ogg", "song.wav", "mono.wav"}) {
        folder.write(std::string("sub/") + name, dir->read(name));
    }
    folder.write("broken.mp3", std::string(3000, 'j'));
    folder.write("other.m4a", "not looked into");
    race::MusicLibrary library;
    ASSERT_TRUE(library.set_folder(folder.path()));
    // Each rescan may find the one before it still running. Results of scans that were overtaken
    // must not add up, or there would be more than the 5 songs expected below.
    for (int i = 0; i < 20; ++i) {
        library.rescan();
    }
    ASSERT_TRUE(test::eventually([&] {
        library.poll();
        return !library.scanning();
    }));
    library.poll();
    EXPECT_EQ(library.songs.size(), 5u);
    EXPECT_EQ(library.info.broken, 1u);
    EXPECT_EQ(library.info.unplayable, 1u);
    library.cancel();
}

// Writing into a pipe in place waits for a reader that never comes.
TEST_F(MusicFiles, SongListsThatArePipesAreNeitherReadNorWrittenInPlace) {
    const test::TempDir folder;
    folder.write("music/song.ogg", dir->read("song.ogg"));
    race::MusicLibrary library;
    library.songs_path = folder.path("music_songs.txt");
    library.playlist_path = folder.path("music_playlist.txt");
    for (const std::string& list : {library.songs_path, library.playlist_path}) {
        // Both pipes are there before the folder is set, so the library meets them from its first
        // look at the lists. They lie beside the music folder, not in it, and the scan does not
        // come across them.
        ASSERT_EQ(mkfifo(list.c_str(), 0600), 0);
    }
    const test::LogCapture log;
    ASSERT_TRUE(library.set_folder(folder.path("music")));
    ASSERT_TRUE(test::eventually([&] {
        library.poll();
        return !library.scanning();
    }));
    EXPECT_EQ(library.songs.size(), 1u);
    // Measuring gives the library something new to save, so the lists are at stake again; a write
    // that waited on the pipe could keep the count from reaching 1.
    library.want_measured(library.songs[0].id);
    ASSERT_TRUE(test::eventually([&] {
        library.poll();
        return library.measured() == 1;
    }));
    library.cancel();
    EXPECT_THAT(log.warnings(),
                testing::HasSubstr("music_songs.txt is not read: not a regular file"));
}

TEST_F(MusicFiles, AScanSaysWhichFilesItSkippedAndWhy) {
    const test::TempDir folder;
    folder.write("song.ogg", dir->read("song.ogg"));
    const std::string huge = folder.write("huge.wav", dir->read("mono.wav"));
    ASSERT_EQ(truncate(huge.c_str(), 5ll << 30), 0);
    const std::string empty = folder.write("empty.ogg", "");
    const std::string broken = folder.write("broken.mp3", std::string(3000, 'j'));
    const std::string pipe = folder.path("pipe.flac");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A file of another kind is passed over without a log line, which the exact comparison below
    // confirms.
    folder.write("notes.txt", "not music, not said");
    // A real head, and gigabytes of zeros behind it that a chunk walk would take for ever over.
    const std::string zeros = folder.write("zeros.wav", dir->read("mono.wav"));
    // 3 GiB is below the limit of 4294967296 bytes, so this file gets past the size check and has
    // to be turned down by the decoder.
    ASSERT_EQ(truncate(zeros.c_str(), 3ll << 30), 0);
    const test::LogCapture log;
    race::MusicLibrary library;
    ASSERT_TRUE(library.set_folder(folder.path()));
    ASSERT_TRUE(test::eventually([&] {
        library.poll();
        return !library.scanning();
    }));
    EXPECT_EQ(library.songs.size(), 1u);
    // The log names five files but four count as broken: those that failed to open. The pipe was
    // passed by during the walk.
    EXPECT_EQ(library.info.broken, 4u);
    // What the walk passes by comes first, then what does not open, in the songs' order.
    EXPECT_EQ(log.warnings(), "Music folder: skipped " + pipe + ": not a regular file\n" +
                                  "Music folder: skipped " + broken + ": it does not decode\n" +
                                  "Music folder: skipped " + empty + ": it is empty\n" +
                                  "Music folder: skipped " + huge +
                                  ": 5368709120 bytes, more than 4294967296\n" +
                                  "Music folder: skipped " + zeros + ": it does not decode\n");
    library.cancel();
}

/// A file that begins with `head` and holds zeros after it up to `size`, which counts what is
/// read of it, and sets `cancel` at its first read from the zeros when asked to.
class ZeroTail {
public:
    ZeroTail(Bytes head, std::uint64_t size, bool cancel_in_zeros)
        : head(std::move(head)), size(size), cancel_in_zeros(cancel_in_zeros) {}

    // The reader keeps a pointer to this object, which therefore has to outlive any stream opened
    // with it and stay where it is.
    RangeReader reader() {
        return [this](std::uint64_t offset, void* out, std::size_t count) {
            // Counted before the flag can be set further down, so the read that sets the cancel is
            // not held against the caller, but each later one is.
            read_after_cancel += cancel ? count : 0;
            bytes_read += count;
            auto* bytes = static_cast<std::uint8_t*>(out);
            std::fill_n(bytes, count, 0);
            // Guards the subtraction, which would wrap for an offset past the head. With a head of
            // 10 bytes, 4 bytes from offset 8 are 2 from the head and 2 zeros.
            if (offset < head.size()) {
                const std::size_t from_head = std::min<std::uint64_t>(count, head.size() - offset);
                std::copy_n(head.begin() + static_cast<std::ptrdiff_t>(offset), from_head, bytes);
            }
            // A read that starts in the head and runs into the zeros does not cancel; the next one
            // that starts in them does.
            cancel = cancel || (cancel_in_zeros && offset >= head.size());
        };
    }

    const Bytes head;
    const std::uint64_t size;
    const bool cancel_in_zeros;
    std::atomic<bool> cancel = false;
    std::uint64_t bytes_read = 0;
    std::uint64_t read_after_cancel = 0;
};

/// Far less than the files below, and more than any opening or decoding call may read.
constexpr std::uint64_t kReadAtMost = 128 << 20;

TEST_F(MusicFiles, GigabytesOfZerosAreReadOnlyABoundedWay) {
    struct Case {
        const char* name;
        Bytes head;
        MusicFileType type;
    };
    // Zeros keep a careless walk busy: an empty WAV chunk moves it on 8 bytes and an empty FLAC
    // block 4, while an MP3 search finds no frame at all.
    const Case cases[] = {{"WAV chunks", dir->read("mono.wav"), MusicFileType::wav},
                          {"MP3 without a frame", {}, MusicFileType::mp3},
                          {"FLAC blocks", to_bytes("fLaC"), MusicFileType::flac}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZeroTail file(c.head, 3ull << 30, false);
        EXPECT_EQ(open_music_reader(file.size, file.reader(), c.type, false), nullptr);
        EXPECT_LT(file.bytes_read, kReadAtMost);
    }
    // Decoding goes on frame by frame after the song's real ones: each call is bounded too.
    ZeroTail song(dir->read("song.mp3"), (4ull << 30) - 1, false);
    // The size is one byte below the limit, so the song is accepted. The stream is declared after
    // the reader's object and so is destroyed before it.
    const std::unique_ptr<MusicStream> stream =
        open_music_reader(song.size, song.reader(), MusicFileType::mp3, false);
    ASSERT_NE(stream, nullptr);
    std::vector<std::int16_t> samples(2 * 4096);
    // Has to end by itself: read() must give up and return 0 although gigabytes of zeros are still
    // ahead.
    while (stream->read(samples.data(), 4096) > 0) {
    }
    EXPECT_LT(song.bytes_read, song.head.size() + kReadAtMost);
}

TEST_F(MusicFiles, ACancelEndsAnOpeningOrADecodingAtOnce) {
    ZeroTail chunks(dir->read("mono.wav"), 3ull << 30, true);
    EXPECT_EQ(
        open_music_reader(chunks.size, chunks.reader(), MusicFileType::wav, false, &chunks.cancel),
        nullptr);
    // Shows that the opening got as far as the zeros, and did not return null for some earlier
    // reason.
    EXPECT_TRUE(chunks.cancel);
    EXPECT_EQ(chunks.read_after_cancel, 0u);

    ZeroTail song(dir->read("song.mp3"), (4ull << 30) - 1, true);
    const std::unique_ptr<MusicStream> stream =
        open_music_reader(song.size, song.reader(), MusicFileType::mp3, false, &song.cancel);
    // The opening has to manage on the song's real frames; the cancel is meant to come later,
    // while the loudness is being measured.
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(measure_loudness(*stream, &song.cancel), std::nullopt);
    EXPECT_TRUE(song.cancel);
    EXPECT_EQ(song.read_after_cancel, 0u);
}

// A song's tags and its file's name come from anyone: the songs keep only one line of visible text
// of each, at most a long title's worth.
TEST_F(MusicFiles, ASongsTagsAndNameLoseWhatWouldBreakALine) {
    const test::TempDir folder;
    // This file has no title tag, so its title comes from the file name without the extension.
    folder.write("Evil\n\x1b[2Jname.wav", dir->read("mono.wav"));
    test::ffmpeg({"-f", "lavfi", "-i", "sine=frequency=400:sample_rate=44100:duration=1",
                  "-metadata", "title=Lap\n\x1b[31mred \xE2\x80\xAEgnp" + std::string(1000, 'x'),
                  "-metadata", "artist=The\x07 Judges\r", folder.path("tagged.flac")});
    const std::atomic<bool> cancel = false;
    const race::MusicScan scan = race::scan_music_folder(folder.path(), cancel);
    ASSERT_EQ(scan.songs.size(), 2u);
    // The newline and the escape character go, while the visible "[2J" behind them stays as plain
    // text.
    EXPECT_EQ(scan.songs[0].title, "Evil[2Jname");
    EXPECT_EQ(scan.songs[0].artist, "");
    const std::string title = "Lap[31mred gnp";
    // The bytes E2 80 AE, a mark that reverses the direction of text, are dropped too. The 14
    // characters left of the start and 146 of the x's make up the limit of 160.
    EXPECT_EQ(scan.songs[1].title, title + std::string(160 - title.size(), 'x'));
    EXPECT_EQ(scan.songs[1].artist, "The Judges");
}

TEST_F(MusicFiles, TheWalkSkipsHiddenFilesLoopsAndDepthAndKeepsIdsApart) {
    const test::TempDir folder;
    const Bytes song = dir->read("song.mp3");
    folder.write("a/x.mp3", song);
    folder.write("b/a/x.mp3", song);
    folder.write(".hidden/song.mp3", song);
    folder.write(".dot.mp3", song);
    std::string deep;
    for (int depth = 1; depth <= 33; ++depth) {
        deep += "d/";
        // Puts a song in the 32nd and the 33rd nested folder, on either side of the depth limit;
        // the first is found and the second is not.
        if (depth >= 32) {
            folder.write(deep + "deep" + std::to_string(depth) + ".mp3", song);
        }
    }
    namespace fs = std::filesystem;
    // Leads back to the folder itself: followed, it would list every song again under "loop/", and
    // again below that.
    fs::create_directory_symlink(folder.path(), folder.path("loop"));
    fs::create_symlink(folder.path("a/x.mp3"), folder.path("again.mp3"));

    const std::atomic<bool> cancel = false;
    const race::MusicScan scan = race::scan_music_folder(folder.path(), cancel);
    // Two songs named x.mp3 and the one at depth 32. The second link, again.mp3, is not listed as
    // a song of its own.
    ASSERT_EQ(scan.songs.size(), 3u);
    EXPECT_TRUE(scan.info.found);
    EXPECT_EQ(scan.songs[0].rel_path, "a/x.mp3");
    EXPECT_EQ(scan.songs[1].rel_path, "b/a/x.mp3");
    EXPECT_TRUE(scan.songs[2].rel_path.ends_with("/deep32.mp3"));
    // The copies have the same bytes and size, so the relative path is what keeps their ids apart.
    EXPECT_EQ(scan.songs[0].id, race::custom_song_id("a/x.mp3", song.size()));
    EXPECT_EQ(scan.songs[1].id, race::custom_song_id("b/a/x.mp3", song.size()));
    EXPECT_EQ(scan.songs[0].title, "Test Tone");

    const race::MusicScan missing = race::scan_music_folder(folder.path("nothing"), cancel);
    EXPECT_FALSE(missing.info.found);
    EXPECT_TRUE(missing.songs.empty());
}

TEST(MusicLibrary, SongNamesIdsAndSources) {
    // The exact value is pinned because ids are written into the saved song list, where a changed
    // hash would no longer match. Letter case in the path makes no difference, but the size does.
    EXPECT_EQ(race::custom_song_id("Album/Song.MP3", 1234), 0x4ab1947ea4ed6860u);
    EXPECT_EQ(race::custom_song_id("album/song.mp3", 1234), 0x4ab1947ea4ed6860u);
    EXPECT_NE(race::custom_song_id("album/song.mp3", 1235), 0x4ab1947ea4ed6860u);
    EXPECT_EQ(race::song_label("Song", ""), "Song");
    EXPECT_EQ(race::song_label("Song", "Band"), "Song - Band");
    // Nothing saved means custom, while a word that is not known means original. The match is by
    // exact case, so "Both" is not known.
    EXPECT_EQ(race::parse_music_source(""), race::MusicSource::custom);
    EXPECT_EQ(race::parse_music_source("both"), race::MusicSource::both);
    EXPECT_EQ(race::parse_music_source("Both"), race::MusicSource::original);
    EXPECT_EQ(race::menu_ascii("Caf\xC3\xA9 \xE2\x80\x93 \xE2\x80\x9CLive\xE2\x80\x9D\xE2\x80\xA6"),
              "Cafe - \"Live\"...");
    // A byte that starts no complete UTF-8 sequence becomes one question mark, as do the first and
    // the last here. The whole character C5 81 has a near letter, L, and the euro sign has none.
    EXPECT_EQ(race::menu_ascii("\xE9t\xC5\x81\xE2\x82\xAC\xC3"), "?tL??");
}

TEST(SongList, IsWrittenAsTheFormatSaysAndReadBack) {
    // The three songs cover the three states of a measurement: done with values, not done yet, and
    // done without a result.
    const race::SongList list{
        .folder = "/home/p/Music/",
        .songs = {{.id = 0x0123456789abcdef,
                   .path = "/home/p/Music/a/b.mp3",
                   .rel_path = "a/b.mp3",
                   .title = "Tab\there \\ back",
                   .artist = "Band",
                   .measured = true,
                   .lufs = -9.87f,
                   .peak = 0.9771f},
                  {.id = 0xfedcba9876543210,
                   .path = "/home/p/Music/c.flac",
                   .rel_path = "c.flac",
                   .title = "c"},
                  {.id = 1, .path = "/x.ogg", .rel_path = "x.ogg", .measured = true}},
        .disc = "9f3c0a1b22d4e5f6",
        .disc_average = -14.2f};
    const std::string text = race::song_list_text(list);
    // Tabs separate the fields, so a tab or backslash inside a title is written as an escape.
    // Values not yet measured are "-" and a measurement without a result is "x"; ids are filled up
    // with zeros to 16 digits.
    EXPECT_EQ(text,
              "TROV music songs 1\nfolder\t/home/p/Music/\ndisc\t9f3c0a1b22d4e5f6\t-14.20\n"
              "0123456789abcdef\t-9.87\t0.9771\t/home/p/Music/a/b.mp3\ta/b.mp3\t"
              "Tab\\there \\\\ back\tBand\n"
              "fedcba9876543210\t-\t-\t/home/p/Music/c.flac\tc.flac\tc\t\n"
              "0000000000000001\tx\tx\t/x.ogg\tx.ogg\t\t\n");
    // Equality holds because the sample values have no more decimals than are written: two for
    // loudness, four for the peak.
    EXPECT_EQ(race::parse_song_list(text), list);
}

TEST(SongList, SkipsWhatItCannotTrust) {
    EXPECT_FALSE(race::parse_song_list("TROV music songs 2\n"));
    EXPECT_FALSE(race::parse_song_list(""));
    // The first two songs are dropped for their ids, one with 15 digits and one with an x among
    // its 16 characters, and the last for its empty path. Line ends with a carriage return are
    // accepted.
    const std::optional<race::SongList> list = race::parse_song_list(
        "TROV music songs 1\r\nfolder\t/m/\r\ndisc\tabc\t-\ndisc\tonly\n"
        "0123456789abcde\t-1\t0.5\t/a\ta\t\t\n"
        "0x23456789abcdef\t-1\t0.5\t/b\tb\t\t\n"
        "1123456789abcdef\t-12.5\t0\t/c\tc\t\t\n"
        "2123456789abcdef\tx\t0.7\t/d\td\t\t\n"
        "3123456789abcdef\t-1\t0.5\t\te\t\t\n");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->folder, "/m/");
    // The second disc line lacks a field and is ignored, so it does not replace the first.
    EXPECT_EQ(list->disc, "abc");
    EXPECT_FALSE(list->disc_average);
    ASSERT_EQ(list->songs.size(), 2u);
    // A loudness with a peak of 0 is not taken as a measurement, so the song stays in the list and
    // counts as not measured.
    EXPECT_FALSE(list->songs[0].measured);
    EXPECT_TRUE(list->songs[1].measured);
    // An "x" for the loudness means measured without a result, and the 0.7 written beside it is
    // not kept.
    EXPECT_EQ(list->songs[1].peak, 0.0f);
}

}  // namespace
}  // namespace trov
