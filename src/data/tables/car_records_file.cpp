/*
 * Writes car records to a compact binary file and reads them back. The write and read helpers
 * mirror each other field by field, so a change to the layout must be made on both sides. Faults
 * inside the reader travel as FormatError up to parse_car_records, which turns them into an empty
 * result and a message; the writer lets them reach its caller.
 */
#include "data/tables/car_records_file.h"

#include <algorithm>

#include "core/bytes/byte_reader.h"
#include "core/bytes/byte_writer.h"

namespace trov::data {
namespace {

constexpr std::string_view kMagic = "TROVCAR1";
constexpr std::uint32_t kMostRecords = 4096;
// The 8 bytes of the magic and the u32 record count.
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kShortestData = 16;
// One more than the highest TextKind, so it must grow with that enum.
constexpr std::uint8_t kTextKinds = 3;

constexpr const char* kTooLong = "a car record is too large for a car records file";

void write_sized(ByteWriter& out, ByteSpan bytes) {
    out.u16(narrow<std::uint16_t>(bytes.size(), kTooLong));
    out.bytes(bytes);
}

// Layout: table byte, sized name, sized data, text count byte, then the offset, kind and sized
// text of each. A record with the name "ab", 16 data bytes and no texts takes 1 + 4 + 18 + 1 = 24
// bytes.
void write_record(ByteWriter& out, const CarRecordFile::Record& record) {
    out.u8(static_cast<std::uint8_t>(record.table));
    write_sized(out, as_bytes(record.name));
    write_sized(out, record.data);
    out.u8(narrow<std::uint8_t>(record.texts.size(), kTooLong));
    for (const CarRecordFile::Text& text : record.texts) {
        out.u16(text.offset);
        out.u8(text.kind);
        write_sized(out, as_bytes(text.text));
    }
}

std::string read_sized_text(ByteReader& in) {
    const ByteSpan bytes = in.bytes(in.u16());
    return {bytes.begin(), bytes.end()};
}

CarRecordFile::Text read_text(ByteReader& in) {
    CarRecordFile::Text text;
    text.offset = in.u16();
    text.kind = in.u8();
    if (text.kind >= kTextKinds) {
        throw FormatError("unknown text kind");
    }
    text.text = read_sized_text(in);
    return text;
}

CarRecordFile::Record read_record(ByteReader& in, std::size_t index) {
    CarRecordFile::Record record;
    const std::uint8_t table = in.u8();
    // Checked before the cast, so that no TableId outside the enum gets into a record.
    if (table >= kTableCount) {
        throw FormatError("unknown table " + std::to_string(table));
    }
    record.table = static_cast<TableId>(table);
    record.name = read_sized_text(in);
    const ByteSpan data = in.bytes(in.u16());
    record.data.assign(data.begin(), data.end());
    const std::uint8_t texts = in.u8();
    for (std::uint8_t text = 0; text < texts; ++text) {
        record.texts.push_back(read_text(in));
    }
    if (record.data.size() < kShortestData || record.name.empty()) {
        throw FormatError("record " + std::to_string(index) + " is too short");
    }
    return record;
}

CarRecordFile read_file(ByteSpan bytes) {
    // The size comes first, since taking the magic's bytes from a shorter span would be out of
    // range.
    if (bytes.size() < kHeaderSize ||
        !std::ranges::equal(bytes.first(kMagic.size()), as_bytes(kMagic))) {
        throw FormatError("not a car records file");
    }
    ByteReader in(bytes, "the file ends early");
    in.skip(kMagic.size());
    const std::uint32_t count = in.u32();
    // Bounds the loop below, whatever count the file claims.
    if (count > kMostRecords) {
        throw FormatError("too many records");
    }
    CarRecordFile file;
    for (std::uint32_t index = 0; index < count; ++index) {
        file.records.push_back(read_record(in, index));
    }
    // The count must account for the whole file; bytes left over mean that it does not fit the
    // contents.
    if (!in.at_end()) {
        throw FormatError("trailing data");
    }
    return file;
}

}  // namespace

Bytes serialize_car_records(const CarRecordFile& file) {
    if (file.records.size() > kMostRecords) {
        throw FormatError(kTooLong);
    }
    ByteWriter out;
    out.text(kMagic);
    out.u32(static_cast<std::uint32_t>(file.records.size()));
    for (const CarRecordFile::Record& record : file.records) {
        write_record(out, record);
    }
    return out.take();
}

std::optional<CarRecordFile> parse_car_records(ByteSpan bytes, std::string* error) {
    try {
        // Only FormatError becomes a message; other exceptions, such as a failed allocation, pass
        // through.
        return read_file(bytes);
    } catch (const FormatError& fault) {
        if (error) {
            *error = fault.what();
        }
        return std::nullopt;
    }
}

std::vector<TextField> record_text_fields(TableId table) {
    if (table != TableId::engine) {
        return {};
    }
    // These are the u16 text numbers of engine_field: layout, valvetrain, aspiration,
    // displacement, power rpm and torque rpm. Displacement alone comes from the plain pool.
    return {
        {16, CarRecordFile::kGameText}, {18, CarRecordFile::kGameText},
        {20, CarRecordFile::kGameText}, {56, CarRecordFile::kPlainText},
        {60, CarRecordFile::kGameText}, {64, CarRecordFile::kGameText},
    };
}

}  // namespace trov::data
