/*
 * Checks the rules for game versions: which texts parse, how versions compare, which texts a
 * refused player or one waiting for the relay sees, which archive and links an update uses, and
 * when to prompt for it. Most cases build their versions with one parsing helper and compare the
 * result with literal values. Version 0.0.0 stands for an unknown version throughout.
 */
#include <gtest/gtest.h>

#include "net/version/compat_texts.h"
#include "net/version/update_rules.h"
#include "net/wire/game_version.h"

namespace trov::net {
namespace {

// A text that does not parse fails the test but still returns an empty version, so an empty
// optional is not dereferenced.
GameVersion v(const char* text) {
    const auto parsed = parse_game_version(text);
    if (!parsed) {
        ADD_FAILURE() << text;
        return {};
    }
    return *parsed;
}

TEST(OnlineVersions, TheGrammarOfAVersion) {
    EXPECT_EQ(v("1.2.3"), (GameVersion{1, 2, 3, ""}));
    EXPECT_EQ(v("1.2.3-rc.1").suffix, "-rc.1");
    // Leading zeros are dropped. Six digits pass here, while the seven of 1234567.0.0 below are
    // refused.
    EXPECT_EQ(v("000001.2.3"), (GameVersion{1, 2, 3, ""}));
    EXPECT_EQ(v("65535.0.0").major, 65535);
    // The hyphen counts towards the suffix length: 1 + 31 = 32 characters pass, and 1 + 32 = 33 do
    // not.
    EXPECT_TRUE(parse_game_version("1.2.3-" + std::string(31, 'a')));
    EXPECT_FALSE(parse_game_version("1.2.3-" + std::string(32, 'a')));
    for (const char* bad : {"1.2.3-", "1.2.3x", "1.2", "1..3", "65536.0.0", "1234567.0.0",
                            "1.2.3-a_b", "", ".1.2.3", "1.2.3.4", " 1.2.3"}) {
        EXPECT_FALSE(parse_game_version(bad)) << bad;
    }
    EXPECT_EQ(v("0.9.5-beta.2").to_string(), "0.9.5-beta.2");
    EXPECT_EQ(v("0.9.5-beta.2").number(), "0.9.5");
    // This pins the version the game is built with, so it has to change together with that
    // version.
    EXPECT_EQ(this_game_version(), (GameVersion{0, 9, 5, ""}));
}

TEST(OnlineVersions, ComparisonsIgnoreSuffixesButPreReleasesAreSuperseded) {
    EXPECT_EQ(compare_core(v("1.2.3-beta"), v("1.2.3")), 0);
    // Parts compare as numbers, not as text: 10 is above 9 although "10" sorts before "9".
    EXPECT_EQ(compare_core(v("1.10.0"), v("1.9.9")), 1);
    EXPECT_TRUE(meets_minimum(v("0.1.0"), v("0.0.0")));
    EXPECT_FALSE(meets_minimum(v("0.9.4"), v("0.9.5")));
    // With equal numbers a full release replaces a pre-release, but a pre-release does not replace
    // a full release.
    EXPECT_TRUE(update_available(v("0.9.5-beta"), v("0.9.5")));
    EXPECT_FALSE(update_available(v("0.9.5"), v("0.9.5-rc")));
    // An unknown latest version offers no update.
    EXPECT_FALSE(update_available(v("0.9.5"), v("0.0.0")));
}

TEST(OnlineVersions, RefusalTextsSpeakToTheJoiningPlayer) {
    EXPECT_EQ(version_mismatch(v("0.9.4"), v("0.9.5")),
              "update required: the host has version 0.9.5 (you have 0.9.4)");
    EXPECT_EQ(version_mismatch(v("0.9.6-rc"), v("0.9.5")),
              "the host has an older version (0.9.5, you have 0.9.6): the host needs to update");
    // The host's version is unknown here, so the text names no numbers at all.
    EXPECT_EQ(version_mismatch(v("0.9.6"), v("0.0.0")),
              "the host has an older version of the game: the host needs to update");
    EXPECT_EQ(protocol_mismatch(7),
              "update required: the host has a newer version of the game (online protocol 8, "
              "yours 7). Please update Trovale to play online");
    EXPECT_EQ(protocol_mismatch(9),
              "the host has an older version of the game (online protocol 8, yours 9): the host "
              "needs to update");
    // In fewer words, and the fewest, for a refusal no larger than the hello it answers.
    EXPECT_EQ(protocol_mismatch_texts(7),
              (std::vector<std::string>{protocol_mismatch(7),
                                        "update required (online protocol 8, yours 7)",
                                        "update required"}));
    EXPECT_EQ(protocol_mismatch_texts(9).back(), "the host needs to update");
    // The ids are equal, so the release names tell the discs apart. In the second case the names
    // are equal and would not, so the wording falls back to "another version".
    EXPECT_EQ(disc_mismatch({"zv3", "the PAL release"}, {"zv3", "the US release"}),
              "the host plays the PAL release, you the US release; discs must match");
    EXPECT_EQ(disc_mismatch({"zv3", "a release"}, {"vx", "a release"}),
              "the host plays another version of a release; discs must match");
}

TEST(OnlineVersions, TheRelayWaitLine) {
    struct Case {
        RelayWait wait;
        const char* text;
    };
    // The fields are whether the player is waiting, the place in line and the seconds left. A
    // false flag gives no text whatever the rest says, and place 0 means no place is known yet. 90
    // seconds show as 2 min and 60 as 1, while 59, 0 and -1 show no time. 12 and 111 take "th"
    // although 22 takes "nd" and 103 "rd".
    const Case cases[] = {
        {{false, 3, 100}, ""},
        {{true, 0, -1}, "Asking the relay server..."},
        {{true, 1, 90}, "Relay busy: 1st in line, about 2 min"},
        {{true, 12, 59}, "Relay busy: 12th in line"},
        {{true, 22, -1}, "Relay busy: 22nd in line"},
        {{true, 103, 60}, "Relay busy: 103rd in line, about 1 min"},
        {{true, 111, 0}, "Relay busy: 111th in line"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(relay_wait_text(c.wait), c.text);
    }
}

TEST(OnlineVersions, ReleaseArchives) {
    // The last argument asks for the VR build. On macOS it changes nothing, and a platform without
    // an archive gives an empty name.
    EXPECT_EQ(release_asset(RvPlatform::android, CpuArch::arm64, true), "trov-quest.apk");
    EXPECT_EQ(release_asset(RvPlatform::android, CpuArch::x86_64, false), "trov-android.apk");
    EXPECT_EQ(release_asset(RvPlatform::linux, CpuArch::arm64, false), "");
    EXPECT_EQ(release_asset(RvPlatform::windows, CpuArch::x86_64, true), "trov-windows-x64-vr.zip");
    EXPECT_EQ(release_asset(RvPlatform::macos, CpuArch::arm64, true), "trov-macos-arm64.zip");
    EXPECT_EQ(release_asset(RvPlatform::other, CpuArch::x86_64, false), "");
#if defined(__linux__) && defined(__x86_64__)
    EXPECT_EQ(this_platform(), RvPlatform::linux);
    EXPECT_EQ(this_release_asset(), "trov-linux-x86_64.tar.gz");
#endif
}

TEST(OnlineVersions, UpdateLinks) {
    struct Case {
        const char* link;
        const char* asset;
        const char* download;
        const char* notes;
    };
    // The download link has {asset} replaced, or is the link itself when there is no placeholder.
    // The notes link is the part before the placeholder, cut at /download/ if it has one:
    // .../releases/download/rel-1/ becomes .../releases. An empty asset also loses the slash
    // before it, and a link that starts with the placeholder leaves no notes page.
    const Case cases[] = {
        {"https://example.org/trov/releases/download/rel-1/{asset}", "trov-macos-arm64.zip",
         "https://example.org/trov/releases/download/rel-1/trov-macos-arm64.zip",
         "https://example.org/trov/releases"},
        {"https://example.org/get", "a.zip", "https://example.org/get", "https://example.org/get"},
        {"https://example.org/files/{asset}", "", "https://example.org/files",
         "https://example.org/files"},
        {"{asset}.zip", "x", "x.zip", ""},
        {"https://example.org/download/{asset}/download/", "a",
         "https://example.org/download/a/download/", "https://example.org"},
    };
    for (const Case& c : cases) {
        const UpdateLinks links = update_links(c.link, c.asset);
        EXPECT_EQ(links.download, c.download) << c.link;
        EXPECT_EQ(links.notes, c.notes) << c.link;
    }
}

TEST(OnlineVersions, WhenToPromptForAnUpdate) {
    const GameVersion none;
    // The arguments are the player's version, the latest, the minimum, and a flag that silences
    // mere offers. Falling below the minimum is still reported with the flag set.
    EXPECT_EQ(update_prompt(v("0.9.4"), none, v("0.9.5"), true), UpdatePrompt::required);
    EXPECT_EQ(update_prompt(v("0.9.5"), v("0.9.6"), none, true), UpdatePrompt::none);
    EXPECT_EQ(update_prompt(v("0.9.5"), v("0.9.6"), none, false), UpdatePrompt::offered);
    EXPECT_EQ(update_prompt(v("0.9.5"), none, none, false), UpdatePrompt::none);

    // The higher of latest and minimum is named, without its suffix.
    EXPECT_EQ(prompt_version(v("0.9.6-rc"), v("0.9.5")), v("0.9.6"));
    EXPECT_EQ(prompt_version(none, v("0.9.5-x")), v("0.9.5"));

    EXPECT_TRUE(show_startup_prompt(v("0.9.5"), v("0.9.6"), none, none, false));
    // The fourth argument is a version already dealt with: 0.9.6 silences the prompt for 0.9.6,
    // but 0.9.5 does not. The last flag silences offers, though not a required update, as the
    // final case shows.
    EXPECT_FALSE(show_startup_prompt(v("0.9.5"), v("0.9.6"), none, v("0.9.6"), false));
    EXPECT_TRUE(show_startup_prompt(v("0.9.5"), v("0.9.6"), none, v("0.9.5"), false));
    EXPECT_FALSE(show_startup_prompt(v("0.9.5"), v("0.9.6"), none, none, true));
    EXPECT_TRUE(show_startup_prompt(v("0.9.4"), none, v("0.9.5"), none, true));
}

}  // namespace
}  // namespace trov::net
