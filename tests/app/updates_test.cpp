/*
 * Checks how the application learns about releases: from values stored by earlier runs, from a
 * server's answer, from a refusal to play online, or not at all. Each source fills the same few
 * fields, the latest version, the minimum for online play and the link, and the prompt, badge and
 * status texts are worked out from them. Answers are handed in directly, so no test waits for a
 * network. An answer is also written to the configuration, which the tests read back from disk,
 * while a refusal is not.
 */
#include <gmock/gmock.h>

#include "core/process/environment.h"
#include "net/relay/relay_codec.h"
#include "tests/app/update_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using enum Updates::CheckState;

// The download link gets the platform's archive name in place of {asset}; the notes link is the
// part before /download.
constexpr const char* kRelease = "https://example.invalid/r/download/v1/{asset}";

// Builds a successful check result. An empty minimum means that online play needs no particular
// version.
net::VersionCheck::Result answer(net::GameVersion latest, net::GameVersion minimum,
                                 std::string url = kRelease) {
    return {.ok = true, .latest = latest, .minimum = minimum, .url = std::move(url)};
}

class UpdateCheck : public UpdateTest {
protected:
    void SetUp() override {
        // Written before the start, so the application has these settings from the beginning. The
        // release host decides which links are kept.
        data.write("config.ini",
                   "[online]\nserver = 127.0.0.1:9\nrelease_host = example.invalid\n");
        start({sample_disc_path()});
    }

    /// Start-up over these stored values, without a check.
    void start_with(const std::string& key, const std::string& value) {
        // Adds to what a test has already set, so other stored values must be set before this
        // call, which runs the startup that reads them.
        app->config.set("online", key, value);
        state.startup(*app, false);
    }
};

TEST_F(UpdateCheck, StartsFromWhatEarlierRunsStored) {
    app->config.set("online", "update_latest", "1.0.0");
    app->config.set("online", "update_min_online", "junk");
    app->config.set("online", "update_checked", "2026-01-01 10:00 UTC");
    start_with("update_url", kRelease);
    EXPECT_EQ(state.latest, version(1, 0, 0));
    // A version that cannot be read counts as no requirement instead of stopping the start.
    EXPECT_EQ(state.min_online, version(0, 0, 0));
    EXPECT_EQ(state.url, kRelease);
    EXPECT_EQ(state.badge_text(), "Update available");
    EXPECT_EQ(state.status_text(), "Version 1.0.0 is available");
    EXPECT_TRUE(state.due);
    EXPECT_EQ(state.links().download,
              "https://example.invalid/r/download/v1/trov-linux-x86_64.tar.gz");
    EXPECT_EQ(state.links().notes, "https://example.invalid/r");
}

TEST_F(UpdateCheck, KeepsOnlyReleaseAddressesThatAreSafeToOpen) {
    // A stored address needs a lower-case http or https scheme and may hold no spaces or control
    // characters, 0x7F included.
    const std::pair<const char*, bool> addresses[] = {
        {"https://example.invalid/r", true},
        {"http://example.invalid/r", true},
        {"ftp://example.invalid/r", false},
        {"file:///etc/passwd", false},
        {"example.invalid/r", false},
        {"HTTPS://example.invalid/r", false},
        {"https://a b", false},
        {"https://a\tb", false},
        {"https://a\x7f", false},
        {"https://a\x01", false},
    };
    for (const auto& [address, kept] : addresses) {
        start_with("update_url", address);
        // A refused address must also clear the one kept in the round before.
        EXPECT_EQ(state.url, kept ? address : "") << address;
    }
}

TEST_F(UpdateCheck, IsOnUnlessSwitchedOff) {
    EXPECT_TRUE(state.enabled(*app));
    // The word off counts in either case; any other value here, even no, leaves the check on.
    const std::pair<const char*, bool> values[] = {
        {"OFF", false}, {"off", false}, {"no", true}, {"on", true}};
    for (const auto& [value, on] : values) {
        app->config.set("online", "update_check", value);
        EXPECT_EQ(state.enabled(*app), on) << value;
    }
    state.set_enabled(*app, false);
    // Read back from disk, which shows that switching off saves at once.
    EXPECT_EQ(saved_config().get_or("online", "update_check"), "off");
}

TEST_F(UpdateCheck, AnAnswerIsStoredLoggedAndShown) {
    LogCapture log;
    state.take_answer(*app, answer(version(1, 0, 0), {}));
    EXPECT_EQ(state.state, done);
    EXPECT_THAT(log.text(), HasSubstr("Update check: this is 0.9.5; latest 1.0.0, online play "
                                      "needs any (update available)"));
    const IniDocument saved = saved_config();
    EXPECT_EQ(saved.get_or("online", "update_latest"), "1.0.0");
    // No minimum is stored as an empty value, though the log writes it as any.
    EXPECT_EQ(saved.get_or("online", "update_min_online"), "");
    EXPECT_EQ(saved.get_or("online", "update_url"), kRelease);
    EXPECT_THAT(saved.get_or("online", "update_checked"), testing::EndsWith(" UTC"));
    EXPECT_TRUE(state.due);

    // The line break makes this link unusable, and the good one from the first answer must not
    // stay beside the new version. A minimum of 0.9.6 is above the running 0.9.5, so the update
    // becomes required.
    state.take_answer(*app, answer(version(1, 2, 0), version(0, 9, 6), "https://a\nb"));
    EXPECT_EQ(state.url, "");
    EXPECT_THAT(log.text(), HasSubstr("needs 0.9.6 (update required)"));
    EXPECT_EQ(state.badge_text(), "Update required for online");
    EXPECT_EQ(state.status_text(), "Update required to play online: version 1.2.0");

    // The latest version equals the running one, which also takes back the dialog that was due.
    state.take_answer(*app, answer(version(0, 9, 5), {}));
    EXPECT_EQ(state.status_text(), "Up to date");
    EXPECT_EQ(state.badge_text(), "");
    EXPECT_FALSE(state.due);
}

TEST_F(UpdateCheck, AFailureKeepsWhatWasKnown) {
    state.take_answer(*app, {.ok = false, .error = "no answer from 127.0.0.1:9"});
    EXPECT_EQ(state.state, failed);
    EXPECT_EQ(state.status_text(), "Could not check (no answer from 127.0.0.1:9)");
    // The status is worked out anew on each call, so it can be tested by setting fields. After a
    // failure it adds the latest version known, or the minimum if there is no latest.
    state.latest = version(1, 0, 0);
    EXPECT_EQ(state.status_text(),
              "Could not check (no answer from 127.0.0.1:9); last known: 1.0.0");
    state.latest = {};
    state.min_online = version(0, 9, 6);
    EXPECT_EQ(state.status_text(),
              "Could not check (no answer from 127.0.0.1:9); last known: 0.9.6");
}

TEST_F(UpdateCheck, StatusLines) {
    struct Case {
        net::GameVersion latest;
        net::GameVersion minimum;
        bool launcher;
        const char* checked;
        const char* status;
    };
    // Without any version, the time of the last check separates never asked from nothing
    // announced. Under a launcher a newer release still reads as up to date, and a required update
    // names the minimum, 0.9.7, rather than the latest. The minimum is also named when no latest
    // is known, and a version equal to the running one needs no update.
    const Case cases[] = {
        {{}, {}, false, "", "Not checked yet"},
        {{}, {}, false, "2026-01-01 10:00 UTC", "The server announces no release"},
        {version(1, 0, 0), {}, true, "", "Up to date for online play"},
        {version(1, 0, 0), version(0, 9, 7), true, "",
         "Update required to play online: version 0.9.7"},
        {{}, version(0, 9, 6), false, "", "Update required to play online: version 0.9.6"},
        {version(0, 9, 5), version(0, 9, 5), false, "", "Up to date"},
    };
    for (const Case& c : cases) {
        state.latest = c.latest;
        state.min_online = c.minimum;
        state.launcher = c.launcher;
        state.checked = c.checked;
        EXPECT_EQ(state.status_text(), c.status);
    }
}

TEST_F(UpdateCheck, UnderALauncherOnlyARequiredUpdateIsRaised) {
    // The application has already started, so startup has to run again below to notice the
    // variable. The fixture unsets it afterwards.
    set_env("OSKADEL", "1");
    LogCapture log;
    start_with("update_latest", "1.0.0");
    EXPECT_TRUE(state.launcher);
    EXPECT_THAT(log.text(), HasSubstr("Started by a launcher (OSKADEL=1)"));
    EXPECT_EQ(state.prompt(), net::UpdatePrompt::none);
    EXPECT_EQ(state.badge_text(), "");
    EXPECT_FALSE(state.due);
    // The offer of 1.0.0 stayed hidden, but a minimum above 0.9.5 gets through.
    state.min_online = version(0, 9, 6);
    EXPECT_EQ(state.prompt(), net::UpdatePrompt::required);
}

TEST_F(UpdateCheck, ARefusalIsShownForThisRunAndNeverStored) {
    state.note_required(*app, {.minimum = {}, .message = "https://example.invalid/x"});
    // The refusal names no version, so the one right after the running 0.9.5 is assumed. It is not
    // taken for a release, and the latest stays unset.
    EXPECT_EQ(state.min_online, version(0, 9, 6));
    EXPECT_EQ(state.latest, version(0, 0, 0));
    EXPECT_TRUE(state.required());
    EXPECT_EQ(state.url, "https://example.invalid/x");
    EXPECT_EQ(state.status_text(), "Update required to play online: version 0.9.6");
    EXPECT_EQ(saved_config().get_or("online", "update_min_online"), "");
    EXPECT_EQ(saved_config().get_or("online", "update_url"), "");
    EXPECT_FALSE(state.due);

    // Cleared so that the second refusal is judged afresh. This one names 0.9.8, which becomes the
    // latest version as well.
    state.min_online = {};
    state.note_required(*app, {.minimum = version(0, 9, 8), .message = "https://a\r\nb"});
    EXPECT_EQ(state.latest, version(0, 9, 8));
    EXPECT_EQ(state.min_online, version(0, 9, 8));
    // Unlike an answer, a refusal with an unusable link keeps the earlier one; the same goes for a
    // link to another host below.
    EXPECT_EQ(state.url, "https://example.invalid/x");
    state.note_required(*app, {.minimum = {}, .message = "https://elsewhere.invalid/x"});
    EXPECT_EQ(state.url, "https://example.invalid/x");
}

TEST_F(UpdateCheck, ADownloadLinkIsKeptOnlyOnTheConfiguredHost) {
    // The host is compared as a whole, ignoring case and port. The configured name does not count
    // as the start of a longer host, as the user part before an @, or in the path.
    const std::pair<const char*, bool> links[] = {
        {"https://example.invalid/r/download/v1/{asset}", true},
        {"https://EXAMPLE.invalid:443/r", true},
        {"https://elsewhere.invalid/r", false},
        {"https://example.invalid.elsewhere.invalid/r", false},
        {"https://example.invalid@elsewhere.invalid/r", false},
        {"https://elsewhere.invalid/example.invalid", false},
    };
    for (const auto& [link, kept] : links) {
        state.take_answer(*app, answer(version(1, 0, 0), {}, link));
        EXPECT_EQ(state.url, kept ? link : "") << link;
        // A refused link is emptied in the stored configuration too, so the next start does not
        // bring it back.
        EXPECT_EQ(saved_config().get_or("online", "update_url"), kept ? link : "") << link;
    }
    // Without a host of its own, the release host is the relay server's.
    app->config.set("online", "release_host", "");
    state.take_answer(*app, answer(version(1, 0, 0), {}, "https://127.0.0.1/r"));
    EXPECT_EQ(state.url, "https://127.0.0.1/r");
    state.take_answer(*app, answer(version(1, 0, 0), {}, kRelease));
    EXPECT_EQ(state.url, "");
}

TEST_F(UpdateCheck, ADismissedVersionWaitsForANewerOne) {
    app->config.set("online", "update_latest", "1.0.0");
    start_with("update_dismissed", "1.0.0");
    EXPECT_FALSE(state.due);
    // Hearing of 1.0.0 again does not undo the dismissal; 1.0.1 is newer and does raise the
    // dialog.
    state.take_answer(*app, answer(version(1, 0, 0), {}));
    EXPECT_FALSE(state.due);
    state.take_answer(*app, answer(version(1, 0, 1), {}));
    EXPECT_TRUE(state.due);
}

TEST_F(UpdateCheck, WithoutAServerNothingIsAsked) {
    LogCapture log;
    app->config.set("online", "server", "");
    state.check_now(*app);
    // The check gives up before it starts, so the state stays none and does not become a failure.
    EXPECT_EQ(state.state, none);
    EXPECT_FALSE(state.check.running());
    EXPECT_EQ(state.status_text(), "Not checked: no relay server is set");
    EXPECT_THAT(log.text(), HasSubstr("Update check: no relay server is set"));
}

}  // namespace
}  // namespace trov::test
