/*
 * Checks label hashing, the lookup of names by hash, and the errors the container parsers give for
 * input that lost its last byte. The sample writers produce valid containers, so the cut alone
 * causes those errors.
 */
#include "disc/db/containers.h"

#include <gmock/gmock.h>

#include "sample/disc/db_writer.h"
#include "tests/support/format_error_of.h"

namespace trov::db {
namespace {

using test::format_error_of;

TEST(Containers, TheIdOfALabel) {
    EXPECT_EQ(id_hash("abc"), 0x24D87163u);
    // The byte counts as 233, giving 129 * 233 = 30057; taken as a signed char it would be -23.
    EXPECT_EQ(id_hash("\xE9"), 129u * 0xE9);
    EXPECT_EQ(id_hash(""), 0u);
}

TEST(Containers, TheDiscsLabelComesBeforeAnAddedOne) {
    IdNames names;
    names.add("extra");
    names.add("first");
    // Labels and strings pair up by position: "first" gets "renamed", and "second" has no string
    // left.
    names.load(sample::write_id_index({"first", "second"}), sample::write_string_pool({"renamed"}));
    EXPECT_EQ(names.name(id_hash("first")), "renamed");
    EXPECT_EQ(names.name(id_hash("second")), "");
    EXPECT_EQ(names.name(id_hash("extra")), "extra");
}

TEST(Containers, EachNoticesThatItsEndIsMissing) {
    const auto cut = [](Bytes bytes) {
        bytes.pop_back();
        return bytes;
    };
    const Bytes table = sample::write_table(8, {Bytes(8)});
    EXPECT_EQ(format_error_of([&] { StringTable::parse(cut(sample::write_string_pool({"abc"}))); }),
              "STDB: string past end");
    EXPECT_EQ(format_error_of([&] { IdIndex::parse(cut(sample::write_id_index({"a"}))); }),
              "IDDB: truncated");
    EXPECT_EQ(format_error_of([&] { Table::parse(cut(table)); }), "ZVDT: truncated");
    // The record size is checked even when the table has no records.
    EXPECT_EQ(format_error_of([&] { Table::parse(sample::write_table(4, {})); }),
              "ZVDT: record size too small");
    EXPECT_EQ(format_error_of([&] { parse_archive(cut(sample::write_archive({table}))); }),
              "ZVAR: bad table bounds");
}

}  // namespace
}  // namespace trov::db
