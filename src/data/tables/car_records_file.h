#pragma once

// A car's own records, byte for byte, with each record's id name and the texts that its string
// references stand for, so that the car can be rebuilt in a database whose pools and names differ.
// Magic "TROVCAR1", little-endian throughout.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "data/tables/table_id.h"

namespace trov::data {

struct CarRecordFile {
    /// What sits at a text's offset.
    enum TextKind : std::uint8_t {
        kPlainText = 0,  ///< A u16 index into the pool of "database/paramstr".
        kGameText = 1,   ///< A u16 index into the pool of "database/paramunistr".
        kIdName = 2,     ///< A u64 id: the id hash of the text.
    };

    struct Text {
        std::uint16_t offset = 0;
        std::uint8_t kind = kGameText;
        std::string text;
    };

    struct Record {
        TableId table = TableId::car;
        std::string name;  ///< The label whose id hash is the record's id.
        Bytes data;
        std::vector<Text> texts;
    };

    std::vector<Record> records;
};

/// A string reference that a record of some table holds.
struct TextField {
    std::uint16_t offset = 0;
    std::uint8_t kind = 0;
};

/// Throws FormatError for a name, data block or text longer than 65,535 bytes, more than 255 texts
/// in a record, or more records than the reader takes, since such a file would read back wrong.
Bytes serialize_car_records(const CarRecordFile& file);

/// Nothing, with the fault in `error`, for bytes that are not a whole, well-formed file.
std::optional<CarRecordFile> parse_car_records(ByteSpan bytes, std::string* error = nullptr);

/// The string references that a record of the table holds.
std::vector<TextField> record_text_fields(TableId table);

}  // namespace trov::data
