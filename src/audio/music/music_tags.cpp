/*
 * Collects title and artist from the tag formats of MP3, FLAC, Ogg and WAV files. Each parser
 * walks a span of bytes, checks every length against what is left, and offers the texts it meets
 * to one MusicTags. As the first non-blank offer wins, the order in which sources are parsed is
 * their order of preference. Reading by path fetches only the parts likely to hold tags, while
 * parsing from memory works on the bytes it is given.
 */
#include "audio/music/music_tags.h"

#include <algorithm>

#include "audio/music/id3.h"
#include "audio/music/source_bytes.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::size_t kFirstRead = 64 << 10;
constexpr std::size_t kLargestRead = 1 << 20;
constexpr int kMostWavChunks = 256;
constexpr std::size_t kChunkHeader = 8;

// Strips spaces and zeros from the end and spaces from the front: "  Song \0\0" becomes "Song".
// For blank text the first search gives npos, and npos + 1 is 0, so nothing is left. The field
// then stays empty and a later source can still fill it.
void offer(std::string& field, std::string_view text) {
    // The length is spelled out because a view made from the literal alone would end at the zero.
    text = text.substr(0, text.find_last_not_of(std::string_view(" \0", 2)) + 1);
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    if (field.empty()) {
        field = text;
    }
}

/// As much of the range as there is.
ByteSpan clipped(ByteSpan bytes, std::uint64_t offset, std::uint64_t size = UINT64_MAX) {
    bytes = bytes.subspan(std::min<std::uint64_t>(offset, bytes.size()));
    return bytes.first(std::min<std::uint64_t>(size, bytes.size()));
}

void parse_vorbis_comments(ByteSpan block, MusicTags& tags) {
    if (block.size() < 4) {
        return;
    }
    // Summed in 64 bits: a length of 0xFFFFFFFF would otherwise wrap to 3 and land inside the
    // vendor's name.
    block = clipped(block, 4 + std::uint64_t{read_u32(block, 0)});  // the vendor's name
    std::uint32_t count = block.size() >= 4 ? read_u32(block, 0) : 0;
    block = clipped(block, 4);
    // The stored count is just an upper limit. The loop also ends at the first comment that does
    // not fit, so a huge count in a short block costs nothing.
    for (; count > 0 && block.size() >= 4 && fits(block, 4, read_u32(block, 0)); --count) {
        const std::string_view comment = as_text(block.subspan(4, read_u32(block, 0)));
        tags.offer_title(comment_value(comment, "title"));
        tags.offer_artist(comment_value(comment, "artist"));
        block = block.subspan(4 + comment.size());
    }
}

void parse_flac(ByteSpan file, MusicTags& tags) {
    constexpr std::uint8_t kLastBlock = 0x80;
    constexpr std::uint8_t kCommentBlock = 4;
    // Some FLAC files carry an ID3v2 tag in front. If it is longer than the bytes at hand, nothing
    // is left and the magic test fails.
    file = clipped(file, id3v2_length(file));
    if (!has_magic(file, "fLaC")) {
        return;
    }
    for (ByteSpan block = file.subspan(4); block.size() >= 4;) {
        // The first byte holds the last-block flag and the type, the other three the length. A
        // first byte of 0x84 is a comment block that is also the last one.
        const std::uint32_t length = read_u32be(block, 0) & 0xFFFFFF;
        if ((block[0] & ~kLastBlock) == kCommentBlock) {
            return parse_vorbis_comments(clipped(block, 4, length), tags);
        }
        block = block[0] & kLastBlock ? ByteSpan() : clipped(block, 4 + length);
    }
}

/// The second packet of the first stream, as far as the bytes hold it.
Bytes second_ogg_packet(ByteSpan file) {
    constexpr std::size_t kPageHeader = 27;
    constexpr std::size_t kSerialAt = 14;
    Bytes packet;
    // Kept across pages along with `packet`, since a packet may begin on one page and go on in the
    // next.
    int packets_ended = 0;
    ByteSpan page = file;
    while (page.size() >= kPageHeader && has_magic(page, "OggS") &&
           fits(page, kPageHeader, page[kPageHeader - 1])) {
        // Pages of other streams are still stepped over segment by segment, but neither add to the
        // packet nor count as ends.
        const bool ours = read_u32(page, kSerialAt) == read_u32(file, kSerialAt);
        const ByteSpan lacing = page.subspan(kPageHeader, page[kPageHeader - 1]);
        page = page.subspan(kPageHeader + lacing.size());
        for (const std::uint8_t size : lacing) {
            const ByteSpan segment = clipped(page, 0, size);
            page = page.subspan(segment.size());
            if (ours && packets_ended == 1) {
                packet.insert(packet.end(), segment.begin(), segment.end());
            }
            // A segment of 255 bytes means that the packet goes on; a shorter one ends it. 600
            // bytes are laced as 255, 255, 90, and 510 bytes as 255, 255, 0.
            if (ours && size < 255 && ++packets_ended == 2) {
                return packet;
            }
        }
    }
    return packet;
}

void parse_ogg(ByteSpan file, MusicTags& tags) {
    constexpr std::string_view kCommentHeader = "\3vorbis";
    if (const Bytes packet = second_ogg_packet(file); has_magic(packet, kCommentHeader)) {
        parse_vorbis_comments(slice(packet, kCommentHeader.size()), tags);
    }
}

std::uint64_t padded_chunk_size(ByteSpan header) {
    // Chunks start at even offsets, and the pad byte is not in the stored size: a size of 5 takes
    // 8 + 6 = 14 bytes. In 64 bits, rounding up 0xFFFFFFFF cannot give 0.
    return kChunkHeader + align_up<std::uint64_t>(read_u32(header, 4), 2);
}

void parse_info_list(ByteSpan list, MusicTags& tags) {
    // A LIST chunk can hold other things than texts; without the INFO mark there is nothing to
    // walk.
    ByteSpan chunk = has_magic(list, "INFO") ? list.subspan(4) : ByteSpan();
    while (chunk.size() >= kChunkHeader && fits(chunk, kChunkHeader, read_u32(chunk, 4))) {
        const ByteSpan text = chunk.subspan(kChunkHeader, read_u32(chunk, 4));
        if (has_magic(chunk, "INAM")) {
            tags.offer_title(utf8_or_latin1(text));
        } else if (has_magic(chunk, "IART")) {
            tags.offer_artist(utf8_or_latin1(text));
        }
        chunk = clipped(chunk, padded_chunk_size(chunk));
    }
}

enum class Id3Chunk { first, last };

/// Goes from header to header, since tags often follow the sound.
MusicTags wav_tags(const MusicSourceBytes& file, Id3Chunk preferred) {
    const Bytes start = file.read_at(0, 12);
    if (!has_magic(start, "RIFF") || !has_magic(start, "WAVE", 8)) {
        return {};
    }
    MusicTags tags;
    Bytes id3;
    std::uint64_t at = start.size();
    for (int chunk = 0; chunk < kMostWavChunks; ++chunk) {
        const Bytes header = file.read_at(at, kChunkHeader);
        if (header.size() < kChunkHeader) {
            break;
        }
        const std::uint32_t size = read_u32(header, 4);
        // A chunk that is too large or runs past the end is not read, but the walk still steps
        // over it. That is how the sound is passed at the cost of its header.
        const bool usable =
            size <= kLargestRead && range_fits(file.size(), at + kChunkHeader, size);
        const bool is_id3 = has_magic(header, "id3 ") || has_magic(header, "ID3 ");
        if (usable && has_magic(header, "LIST")) {
            parse_info_list(file.read_at(at + kChunkHeader, size), tags);
        } else if (usable && is_id3 && (id3.empty() || preferred == Id3Chunk::last)) {
            id3 = file.read_at(at + kChunkHeader, size);
        }
        at += padded_chunk_size(header);
    }
    // Parsed after the walk, so INFO texts win over ID3 wherever the chunks stand in the file.
    parse_id3v2(id3, tags);
    return tags;
}

/// The start of the file, with all of a long ID3v2 tag and `beyond` bytes more.
Bytes read_past_id3(const MusicSourceBytes& file, std::size_t beyond) {
    // The first read shows how long the tag is. For a tag of 200,000 bytes and a `beyond` of
    // 65,536, a second read takes 265,536 bytes from the start; past a megabyte the tag is cut,
    // and its leading frames still count.
    Bytes head = file.read_at(0, kFirstRead);
    const std::uint64_t tag = id3v2_length(head);
    if (tag <= head.size()) {
        return head;
    }
    return file.read_at(0, std::min<std::uint64_t>(tag + beyond, kLargestRead));
}

}  // namespace

void MusicTags::offer_title(std::string_view text) {
    offer(title, text);
}

void MusicTags::offer_artist(std::string_view text) {
    offer(artist, text);
}

std::string_view comment_value(std::string_view comment, std::string_view name) {
    // The size test guards the index behind it. The "=" must follow the name at once, so
    // "TITLE=Song" gives "Song" for "title", while "TITLESORT=Song" gives nothing.
    const bool named = comment.size() > name.size() && comment[name.size()] == '=' &&
                       equals_ignore_case(comment.substr(0, name.size()), name);
    return named ? comment.substr(name.size() + 1) : std::string_view();
}

MusicTags parse_music_tags(MusicFileType type, ByteSpan head, ByteSpan tail) {
    MusicTags tags;
    if (type == MusicFileType::mp3) {
        parse_id3v2(head, tags);
        // Comes second, so the 30-byte fields of ID3v1 fill only what ID3v2 left empty.
        parse_id3v1(tail, tags);
    } else if (type == MusicFileType::flac) {
        parse_flac(head, tags);
    } else if (type == MusicFileType::ogg) {
        parse_ogg(head, tags);
    } else if (type == MusicFileType::wav) {
        tags = wav_tags(MusicSourceBytes(std::make_shared<Bytes>(to_bytes(head))), Id3Chunk::last);
    }
    return tags;
}

MusicTags read_music_tags(const std::string& path, MusicFileType type) {
    const std::optional<MusicSourceBytes> file = MusicSourceBytes::of_file(path);
    switch (file ? type : MusicFileType::none) {
    case MusicFileType::mp3:
        return parse_music_tags(type, read_past_id3(*file, 0),
                                file->read_at(file->size() - kId3v1Size, kId3v1Size));
    case MusicFileType::flac:
        return parse_music_tags(type, read_past_id3(*file, kFirstRead));
    case MusicFileType::wav:
        return wav_tags(*file, Id3Chunk::first);
    case MusicFileType::ogg: {
        const MusicTags tags = parse_music_tags(type, file->read_at(0, kFirstRead));
        // The comment packet may reach beyond the first 64 KB, for instance when it carries a
        // picture. The larger read is made only if neither text was found and the file has more to
        // give.
        const bool look_further = tags == MusicTags() && file->size() > kFirstRead;
        return look_further ? parse_music_tags(type, file->read_at(0, kLargestRead)) : tags;
    }
    default:
        return {};
    }
}

}  // namespace trov
