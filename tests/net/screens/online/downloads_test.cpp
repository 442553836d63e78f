/*
 * Runs Downloads on the host's side of a loopback session in which the client, Kai, publishes a
 * car record. A test sends a record and lets the network settle, then calls frame(), which
 * compares the records the host holds with the questions and downloads under way. Depending on the
 * livery setting and on what was asked before, that opens a question, starts a download or does
 * nothing. An open question goes through answer(), and a package that has arrived goes through
 * finished(). One Downloads object lives through a whole test, so each step builds on what the
 * earlier ones left in it.
 */
#include "net/screens/online/cars/downloads.h"

#include <gtest/gtest.h>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/input/pointer_input.h"
#include "core/bytes/sha256.h"
#include "data/database/car_database.h"
#include "game/online/car/online_car_record.h"
#include "game/packages/mod_package.h"
#include "net/session/session.h"
#include "tests/data/sample_car_database.h"
#include "tests/net/session/session_harness.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/log_capture.h"

namespace trov {
namespace {

// A SHA-256 in hex is 64 characters long, so a repeated hex digit has the form of a real hash. No
// package is offered under these hashes, so a download started for one stays pending.
std::string hash_of(char digit) {
    return std::string(64, digit);
}

/// A host and one client on loopback; the client's car record is what the test says.
class DownloadsTest : public testing::Test {
protected:
    void SetUp() override {
        net::Session::set_advertise_lan(false);
        ASSERT_TRUE(host.host(0, "Hana", "", 0));
        ASSERT_TRUE(kai.join(test::loopback(host), "Kai", "", 0));
        net.settle();
    }

    // The settle at the end matters: frame() looks at the host's copy of the record, which changes
    // once the message has crossed the network.
    void send_mod_car(char digit) {
        game::OnlineCar car;
        car.kind = game::OnlineCar::kMod;
        car.label = "kai_special";
        car.name = "Kai Special";
        car.donor = "arden_coupe_99";
        car.package_hash = hash_of(digit);
        car.package_size = 2048;
        car.digest.emplace();  // the fields after it travel only with it
        kai.set_car_info(game::encode_online_car(car));
        net.settle();
    }

    // The kind stays at its default and the label is a car in the sample database, so the livery
    // is the one thing the host lacks.
    void send_livery(char digit) {
        game::OnlineCar car;
        car.label = "arden_coupe_99";
        car.livery_hash = hash_of(digit);
        car.livery_size = 4096;
        car.digest.emplace();
        kai.set_car_info(game::encode_online_car(car));
        net.settle();
    }

    // With "ask" a missing livery becomes a prompt. The result is the status line to show, or
    // nullopt when there is nothing to say.
    std::optional<std::string> frame(const std::string& liveries = "ask") {
        return downloads.frame(host, {db, &test::sample_vfs(), nullptr}, liveries);
    }

    test::TestNet net;
    net::Session& host = net.add();
    net::Session& kai = net.add();
    data::CarDatabase db = test::sample_car_database();
    Downloads downloads;
};

TEST_F(DownloadsTest, ARecordWhosePackageChangesEveryFrameAsksOnce) {
    send_mod_car('a');
    frame();
    ASSERT_EQ(downloads.prompts().size(), 1u);
    // Five more hashes follow the one already asked about, each settled and seen by its own frame.
    for (char digit = 'b'; digit <= 'f'; ++digit) {
        send_mod_car(digit);
        frame();
        // The question about the old package goes, and no new one takes its place, so the
        // lobby behind it stays in reach.
        EXPECT_FALSE(downloads.asking()) << digit;
    }
}

TEST_F(DownloadsTest, AQuestionGoesWithThePlayerOrItsOldRecord) {
    send_mod_car('a');
    frame();
    ASSERT_EQ(downloads.prompts().size(), 1u);
    EXPECT_EQ(downloads.prompts().front().hash, hash_of('a'));
    // The new record no longer names hash 'a', so the open question is dropped, because a yes
    // would fetch a package the car does not use any more.
    send_mod_car('b');
    frame();
    EXPECT_TRUE(downloads.prompts().empty());

    kai.close();
    net.settle();
    frame();
    EXPECT_TRUE(downloads.prompts().empty());
}

TEST_F(DownloadsTest, AnAnswerStartsOneDownloadOrSaysWhatTheCarShows) {
    send_mod_car('a');
    frame();
    MenuInput input;
    PointerInput pointer;
    HitList hits;
    // Without a button press there is no answer and the question stays open for the next call.
    EXPECT_EQ(downloads.answer(input, pointer, hits, false, host, db), std::nullopt);
    // Both buttons go down in the same frame, and Cross wins: the download starts.
    input.pressed |= pad_bit(PadButton::Cross) | pad_bit(PadButton::Circle);
    EXPECT_EQ(downloads.answer(input, pointer, hits, false, host, db),
              "Downloading Kai Special from Kai...");
    EXPECT_TRUE(downloads.busy());
    EXPECT_TRUE(downloads.downloads().contains(hash_of('a')));

    // The livery question still comes up while the package download runs, since the two kinds are
    // tracked apart.
    send_livery('c');
    frame();
    ASSERT_EQ(downloads.prompts().size(), 1u);
    MenuInput circle;
    circle.pressed |= pad_bit(PadButton::Circle);
    EXPECT_EQ(downloads.answer(circle, pointer, hits, false, host, db),
              "Kai's car will show in the livery's paint");
}

TEST_F(DownloadsTest, LiveriesFollowTheSetting) {
    // Under "off" the record neither asks nor downloads, and it is not marked as dealt with: the
    // same record starts its download once the setting is "show".
    send_livery('a');
    EXPECT_EQ(frame("off"), std::nullopt);
    EXPECT_TRUE(downloads.prompts().empty());
    EXPECT_EQ(frame("show"), "Downloading Kai's livery...");
    EXPECT_TRUE(downloads.prompts().empty());
    EXPECT_EQ(downloads.downloads().size(), 1u);
    // The record now names 'b', so the download for 'a' is dropped. The player's one livery
    // download has been used, so 'b' does not start and the list ends up empty.
    send_livery('b');
    EXPECT_EQ(frame("show"), std::nullopt);  // one download per player and kind
    EXPECT_TRUE(downloads.downloads().empty());
}

TEST_F(DownloadsTest, ARefusedPackageShowsAndLogsNoControlBytesItsSenderChose) {
    // The file path holds a CR LF followed by text that would look like a log line of its own if
    // it were printed raw.
    game::ModPackage package;
    package.label = "kai_special";
    package.files.push_back({"cars/kai\r\nOnline: forged.ini", to_bytes("[car]\n")});
    const Bytes bytes = game::serialize_mod_package(package);
    // The record must name the same hash under which the client offers the bytes, or the host
    // would ask for a package nobody has.
    const std::string hash = sha256_hex(bytes);
    host.transfers().set_record_packages(game::record_packages);
    kai.transfers().offer_package(hash, bytes);
    game::OnlineCar car;
    car.kind = game::OnlineCar::kMod;
    // The bytes E2 80 AE are U+202E, which reverses the direction of the text after it. The status
    // below shows that it is dropped along with the CR and LF.
    car.label = "kai\r\nOnline: forged\xE2\x80\xAE";
    car.donor = "arden_coupe_99";
    car.package_hash = hash;
    car.package_size = static_cast<std::uint32_t>(bytes.size());
    car.digest.emplace();
    kai.set_car_info(game::encode_online_car(car));
    net.settle();
    frame();
    ASSERT_EQ(downloads.prompts().size(), 1u);
    MenuInput input;
    PointerInput pointer;
    HitList hits;
    input.pressed |= pad_bit(PadButton::Cross);
    const std::optional<std::string> started =
        downloads.answer(input, pointer, hits, false, host, db);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(*started, "Downloading kaiOnline: forged from Kai...");
    // Gives the transfer time to finish, so that package_received is among the host's events
    // below.
    net.run_for(1000);

    // Capturing begins before finished(), the call that refuses the package and logs why.
    test::LogCapture log;
    std::optional<Downloads::Outcome> outcome;
    for (const net::Event& event : test::TestNet::events(host)) {
        if (event.kind == net::Event::package_received) {
            outcome = downloads.finished(event, host, {db, &test::sample_vfs(), ""});
        }
    }
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->error);
    EXPECT_EQ(outcome->status,
              "Refused kaiOnline: forged: package: unsafe path 'cars/kaiOnline: forged.ini'");
    EXPECT_EQ(log.warnings().find('\r'), std::string::npos) << log.warnings();
    // A plain line feed may end a log line, so the check looks for one followed by the forged
    // text.
    EXPECT_EQ(log.warnings().find("\nOnline: forged"), std::string::npos) << log.warnings();
    EXPECT_NE(log.warnings().find("unsafe path"), std::string::npos) << log.warnings();
}

// 100 bytes would round to nothing and is raised to 1 KB. 1048575 is one byte short of 1024 *
// 1024, so it still counts in kilobytes and rounds up to 1024.
TEST(DownloadSizes, KilobytesBelowAMebibyteAndNeverBelowOne) {
    EXPECT_EQ(Downloads::size_text(100), "1 KB");
    EXPECT_EQ(Downloads::size_text(1048575), "1024 KB");
    EXPECT_EQ(Downloads::size_text(1048576), "1.0 MB");
}

}  // namespace
}  // namespace trov
