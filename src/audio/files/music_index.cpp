/*
 * Turns an MSEQ index into one flat list of tunes. The header counts the groups, a group entry
 * gives the offset and count of its 20-byte records, and a record holds four string offsets and a
 * sequence number. One budget covers the groups together, so records that several groups point at
 * are charged again.
 */
#include "audio/files/music_index.h"

#include "audio/files/checks.h"
#include "core/bytes/byte_reader.h"

namespace trov::sound {

std::vector<MusicEntry> parse_music_index(ByteSpan file) {
    require_header(file, "MSEQ", 20, "not an MSEQ index");
    const Table groups{20, read_u32(file, 12), 8};
    groups.check(file, 1024, "MSEQ: bad group count");

    std::vector<MusicEntry> entries;
    Budget budget(kIndexLimit, "MSEQ: bad record range");
    for (std::uint32_t group = 0; group < groups.count; ++group) {
        const ByteSpan entry = groups.record(file, group);
        const Table records{read_u32(entry, 0), read_u32(entry, 4), 20};
        records.check(file, 1024, "MSEQ: bad record range");
        budget.spend(records.count * sizeof(MusicEntry));
        for (std::size_t i = 0; i < records.count; ++i) {
            ByteReader in(records.record(file, i));
            const auto text = [&] {
                return read_index_string(file, in.u32(), budget,
                                         "MSEQ: string offset out of range");
            };
            // Braces evaluate their items left to right, and the reads from `in` rely on that
            // order.
            entries.push_back({text(), text(), text(), text(), in.u32(), group});
        }
    }
    return entries;
}

}  // namespace trov::sound
