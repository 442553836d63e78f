/*
 * Writes a header, entries of two offsets each, the names, and then one block of texts for each
 * pool. A text is found at base + pool * pool size + its entry's offset, so all pools share one
 * layout: rooms of 6 and 4 bytes make a pool of 10, and the second text of pool 2 is at base + 26.
 */
#include "sample/text/string_table_writer.h"

#include <algorithm>

#include "core/bytes/byte_writer.h"

namespace trov::sample {
namespace {

constexpr std::size_t kBaseAt = 8;
constexpr std::size_t kPoolSizeAt = 16;
constexpr std::size_t kEntriesAt = 20;

/// A text has the same offset in every pool, so the longest one sets the room for all.
std::size_t room_for(const NamedText& entry) {
    std::size_t longest = 0;
    for (const std::string& text : entry.texts) {
        longest = std::max(longest, text.size());
    }
    // The extra byte leaves room for a terminating zero.
    return longest + 1;
}

}  // namespace

Bytes write_string_table(const std::vector<NamedText>& entries, std::size_t pools) {
    ByteWriter out;
    out.text("MLTX");
    out.u32(2);
    out.u32(0);
    out.u32(entries.size());
    out.pad_to(kEntriesAt + 8 * entries.size());
    std::size_t pool_size = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out.patch_u32(kEntriesAt + 8 * i, out.size());
        out.patch_u32(kEntriesAt + 8 * i + 4, pool_size);
        out.cstring(entries[i].name);
        pool_size += room_for(entries[i]);
    }
    // The texts start behind the last name, a place known only now.
    out.patch_u32(kBaseAt, out.size());
    out.patch_u32(kPoolSizeAt, pool_size);
    for (std::size_t pool = 0; pool < pools; ++pool) {
        for (const NamedText& entry : entries) {
            out.fixed_string(pool < entry.texts.size() ? entry.texts[pool] : "", room_for(entry));
        }
    }
    return out.take();
}

}  // namespace trov::sample
