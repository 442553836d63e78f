/*
 * Writes the database's containers: a string pool, its label index, tables of fixed-size records
 * and an archive of tables. Where an offset is known only once the data is out, its slot is
 * reserved first and patched afterwards.
 */
#include "sample/disc/db_writer.h"

#include <stdexcept>

#include "core/bytes/byte_writer.h"
#include "disc/db/id_hash.h"

namespace trov::sample {
namespace {

constexpr std::size_t kHeaderSize = 16;

}  // namespace

Bytes write_string_pool(const std::vector<std::string>& strings) {
    ByteWriter out;
    out.text("STDB");
    out.u32(strings.size());
    out.pad_to(kHeaderSize + 4 * strings.size());
    for (std::size_t i = 0; i < strings.size(); ++i) {
        out.patch_u32(kHeaderSize + 4 * i, out.size());
        // The stored length counts the terminator: "abc" is written as 4.
        out.u16(strings[i].size() + 1);
        out.cstring(strings[i]);
        out.align(2);
    }
    return out.take();
}

Bytes write_id_index(const std::vector<std::string>& labels) {
    ByteWriter out;
    out.text("IDDB");
    out.u32(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        out.u64(db::id_hash(labels[i]));
        // The number is the label's position in the pool, so both writers need the same list in
        // the same order.
        out.u64(i);
    }
    return out.take();
}

Bytes write_table(std::size_t record_size, const std::vector<Bytes>& records,
                  std::uint16_t version) {
    ByteWriter out;
    out.text("ZVDT");
    out.u16(version);
    out.u16(0);
    out.u16(records.size());
    out.u16(record_size);
    out.pad_to(kHeaderSize);
    for (const Bytes& record : records) {
        if (record.size() > record_size) {
            throw std::logic_error("a record is longer than its table's record size");
        }
        out.bytes(record);
        out.zeros(record_size - record.size());
    }
    return out.take();
}

Bytes write_archive(const std::vector<Bytes>& tables) {
    const std::size_t base = align_up(kHeaderSize + 4 * (tables.size() + 1), 8);
    ByteWriter out;
    out.text("ZVAR");
    out.u32(tables.size());
    out.u32(base);
    out.pad_to(base);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        out.bytes(tables[i]);
        out.align(8);
        // Each slot holds the padded end of a table, counted from base, which is also the start of
        // the next. Tables of 20 and 8 bytes give 24 and 32, after a first slot of 0.
        out.patch_u32(kHeaderSize + 4 * (i + 1), out.size() - base);
    }
    return out.take();
}

}  // namespace trov::sample
