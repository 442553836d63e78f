/*
 * Checks the binary car records format from both sides. Files built in memory are written and read
 * back, and damaged or handmade bytes have to fail with the exact message for their fault.
 * record() makes valid input for the writer, while one_record() lays out bytes by hand so that it
 * can hold values the writer's types do not offer.
 */
#include "data/tables/car_records_file.h"

#include <gmock/gmock.h>

#include "core/bytes/byte_writer.h"
#include "core/bytes/format_error.h"

namespace trov::data {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// The data is filled with a byte other than zero, so that a reader returning blank data would not
// pass. Tests choose the size to reach a limit.
CarRecordFile::Record record(TableId table, std::string name, std::size_t size) {
    CarRecordFile::Record made{table, std::move(name), Bytes(size, 0x5A), {}};
    return made;
}

// The starting text shows up in the comparison if a parse fails without setting a message.
std::string fault_of(const Bytes& bytes) {
    std::string error = "untouched";
    EXPECT_FALSE(parse_car_records(bytes, &error));
    return error;
}

/// A header followed by one record whose fields are written by hand.
Bytes one_record(std::uint8_t table, std::string_view name, std::size_t data, std::uint8_t kind) {
    // The 12 byte header is the magic and a count of records. The record then takes 13 bytes
    // besides its name and data.
    ByteWriter out;
    out.text("TROVCAR1");
    out.u32(1);
    out.u8(table);
    out.u16(static_cast<std::uint16_t>(name.size()));
    out.text(name);
    out.u16(static_cast<std::uint16_t>(data));
    out.zeros(data);
    // One text follows: its offset in the data, its kind, its length and its two characters.
    out.u8(1);
    out.u16(4);
    out.u8(kind);
    out.u16(2);
    out.text("ab");
    return out.take();
}

TEST(CarRecordFile, WriterAndReaderAreInverses) {
    CarRecordFile file;
    file.records.push_back(record(TableId::car, "zr_coupe", 264));
    CarRecordFile::Record engine = record(TableId::engine, "engine_zr_coupe", 96);
    // The offsets are out of order on purpose, as the reader has to keep the texts in the order
    // they were written.
    engine.texts = {{16, CarRecordFile::kGameText, "V8"},
                    {56, CarRecordFile::kPlainText, "4.0L"},
                    {24, CarRecordFile::kIdName, "x"}};
    file.records.push_back(engine);
    file.records.push_back(record(TableId::arcade_car, "zr_coupe_arc", 16));

    const std::optional<CarRecordFile> read = parse_car_records(serialize_car_records(file));
    ASSERT_TRUE(read);
    ASSERT_THAT(read->records, SizeIs(3));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read->records[i].table, file.records[i].table);
        EXPECT_EQ(read->records[i].name, file.records[i].name);
        EXPECT_EQ(read->records[i].data, file.records[i].data);
    }
    ASSERT_THAT(read->records[1].texts, SizeIs(3));
    EXPECT_EQ(read->records[1].texts[1].offset, 56);
    EXPECT_EQ(read->records[1].texts[1].kind, CarRecordFile::kPlainText);
    EXPECT_EQ(read->records[1].texts[2].text, "x");
}

TEST(CarRecordFile, ReaderFaults) {
    // Eight characters and four zero bytes of count make the shortest valid file, one with no
    // records.
    Bytes empty = to_bytes(as_bytes("TROVCAR1"));
    empty.resize(12);
    ASSERT_TRUE(parse_car_records(empty));
    EXPECT_THAT(parse_car_records(empty)->records, IsEmpty());

    Bytes trailing = empty;
    trailing.push_back(0);
    EXPECT_EQ(fault_of(trailing), "trailing data");
    EXPECT_EQ(fault_of(Bytes(empty.begin(), empty.end() - 1)), "not a car records file");
    Bytes wrong = empty;
    wrong[7] = '2';
    EXPECT_EQ(fault_of(wrong), "not a car records file");
    Bytes many = empty;
    // The count lies right after the magic. It is checked before any record is read: none follows
    // here, yet the message is not that the file ends early.
    store_le<std::uint32_t>(many, 8, 4097);
    EXPECT_EQ(fault_of(many), "too many records");

    // Table 35 and kind 2 are accepted and the next number of each is refused, which pins both
    // upper limits.
    EXPECT_TRUE(parse_car_records(one_record(35, "a", 16, 2)));
    EXPECT_EQ(fault_of(one_record(36, "a", 16, 0)), "unknown table 36");
    EXPECT_EQ(fault_of(one_record(3, "a", 16, 3)), "unknown text kind");
    // An empty name and data under 16 bytes share one message.
    EXPECT_EQ(fault_of(one_record(3, "a", 15, 0)), "record 0 is too short");
    EXPECT_EQ(fault_of(one_record(3, "", 16, 0)), "record 0 is too short");

    // The file is 12 + 13 + 3 + 40 = 68 bytes. The cuts at 13, 20 and so on to 62 fall before the
    // name's length, before and inside the data, and inside the text's offset.
    const Bytes whole = one_record(3, "abc", 40, 1);
    for (std::size_t cut = 13; cut < whole.size(); cut += 7) {
        EXPECT_EQ(fault_of(Bytes(whole.begin(), whole.begin() + cut)), "the file ends early");
    }

    CarRecordFile two;
    // The first record is good, so the message has to count to the second. The writer takes the
    // short record; only the reader refuses it.
    two.records.push_back(record(TableId::car, "a", 16));
    two.records.push_back(record(TableId::car, "b", 15));
    EXPECT_EQ(fault_of(serialize_car_records(two)), "record 1 is too short");
}

TEST(CarRecordFile, WriterRefusesWhatTheFormatCannotHold) {
    CarRecordFile file;
    // One more than the 16 bit length of the data can hold.
    file.records.push_back(record(TableId::car, "a", 65536));
    EXPECT_THROW(serialize_car_records(file), FormatError);
    // The data is made valid again, so that only the count of texts, one more than a byte holds,
    // can cause the throw.
    file.records[0].data.resize(16);
    file.records[0].texts.resize(256);
    EXPECT_THROW(serialize_car_records(file), FormatError);
}

TEST(CarRecordFile, OnlyEngineRecordsHoldTexts) {
    EXPECT_THAT(record_text_fields(TableId::car), IsEmpty());
    EXPECT_THAT(record_text_fields(TableId::engine), SizeIs(6));
}

}  // namespace
}  // namespace trov::data
