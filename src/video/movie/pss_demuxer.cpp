/*
 * Walks an MPEG program stream from start code to start code and hands out the payloads of private
 * stream 1 and the audio and video streams. `next` steps over packs and other packets, and
 * `read_packet` takes the chosen packet's header apart in its MPEG-2 or MPEG-1 form. Bytes come
 * from one window of the file: `ensure` has to cover a range before `at` may point into it.
 * Another `ensure` can refill or move the window, so a packet's data lasts until the next call of
 * `next`.
 */
#include "video/movie/pss_demuxer.h"

namespace trov::video {
namespace {

constexpr std::uint64_t kWindow = 65536;
constexpr std::uint8_t kProgramEnd = 0xB9;
constexpr std::uint8_t kPackHeader = 0xBA;
constexpr std::uint8_t kPrivateStream1 = 0xBD;
constexpr std::uint8_t kFirstMediaStream = 0xC0;
constexpr std::uint8_t kLastMediaStream = 0xEF;
constexpr std::uint64_t kMpeg2PackSize = 14;
constexpr std::uint64_t kMpeg1PackSize = 12;
constexpr std::size_t kSubstreamHeader = 4;

bool accepted(std::uint8_t code) {
    return code == kPrivateStream1 || (code >= kFirstMediaStream && code <= kLastMediaStream);
}

bool start_code_prefix(const std::uint8_t* p) {
    return p[0] == 0 && p[1] == 0 && p[2] == 1;
}

struct PesHeader {
    std::int64_t pts = -1;
    std::int64_t dts = -1;
    /// Offsets within the packet; the payload is [payload, end).
    std::size_t payload = 0;
    bool valid = true;
};

// Needs a `length` of at least 3, which the caller checks, so that p[6] to p[8] belong to the
// packet. p[8] counts the header bytes after itself: with 10 there, the payload starts at 19.
PesHeader mpeg2_header(const std::uint8_t* p, std::size_t length) {
    PesHeader header;
    const std::size_t header_length = p[8];
    if (header_length + 3 > length) {
        header.valid = false;
        return header;
    }
    // A timestamp takes 5 bytes, so the flag counts only when the header has room for it; both
    // together need 10.
    if (header_length >= 5 && (p[7] & 0x80) != 0) {
        header.pts = read_timestamp(p + 9);
    }
    if (header_length >= 10 && p[7] >= 0xC0) {
        header.dts = read_timestamp(p + 14);
    }
    header.payload = 9 + header_length;
    return header;
}

// Steps over 0xFF stuffing and an optional two-byte buffer size, then reads one timestamp after
// the bits 0010 or two after 0011. Otherwise a single byte is skipped. If the header runs past the
// end, the payload is empty.
PesHeader mpeg1_header(const std::uint8_t* p, std::size_t end) {
    PesHeader header;
    std::size_t at = 6;
    while (at < end && p[at] == 0xFF) {
        ++at;
    }
    if (at < end && (p[at] & 0xC0) == 0x40) {
        at += 2;  // buffer size
    }
    if (at + 5 <= end && (p[at] & 0xF0) == 0x20) {
        header.pts = read_timestamp(p + at);
        header.payload = at + 5;
    } else if (at + 10 <= end && (p[at] & 0xF0) == 0x30) {
        header.pts = read_timestamp(p + at);
        header.dts = read_timestamp(p + at + 5);
        header.payload = at + 10;
    } else {
        header.payload = at < end ? at + 1 : end;
    }
    return header;
}

}  // namespace

// Joins 33 bits from five bytes, leaving out the marker bits between them. The bytes 21 00 05 BF
// 21 (hex) give 2 << 15, 191 << 7 and 16, together 90000, one second at 90 kHz.
std::int64_t read_timestamp(const std::uint8_t* b) {
    return (std::int64_t{(b[0] >> 1) & 7} << 30) | (std::int64_t{b[1]} << 22) |
           (std::int64_t{b[2] >> 1} << 15) | (std::int64_t{b[3]} << 7) | std::int64_t{b[4] >> 1};
}

PssDemuxer::PssDemuxer(StreamRead read, std::uint64_t size) : read_(std::move(read)), size_(size) {}

bool PssDemuxer::probe(ByteSpan bytes) {
    return bytes.size() >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 &&
           bytes[3] == kPackHeader;
}

void PssDemuxer::rewind() {
    position_ = 0;
    window_start_ = 0;
    window_length_ = 0;
}

// False when the range passes the end of the file. Otherwise, unless the window already covers the
// range, it is refilled starting at `offset`, so a forward walk gets many packets from one read.
bool PssDemuxer::ensure(std::uint64_t offset, std::uint64_t length) {
    if (!range_fits(size_, offset, length)) {
        return false;
    }
    if (offset >= window_start_ && offset + length <= window_start_ + window_length_) {
        return true;
    }
    // A packet can reach 65535 + 6 bytes, more than the usual window, so the window grows to fit
    // it.
    std::uint64_t wanted = length > kWindow ? length : kWindow;
    wanted = std::min(wanted, size_ - offset);
    if (window_.size() < wanted) {
        window_.resize(wanted);
    }
    read_(offset, window_.data(), wanted);
    window_start_ = offset;
    window_length_ = wanted;
    return true;
}

const std::uint8_t* PssDemuxer::at(std::uint64_t offset) const {
    return window_.data() + (offset - window_start_);
}

bool PssDemuxer::next(PssPacket& packet) {
    while (ensure(position_, 4)) {
        const std::uint8_t* p = at(position_);
        if (!start_code_prefix(p)) {
            // Out of step: advances one byte at a time until a start code turns up.
            ++position_;
            ++skipped_;
            continue;
        }
        const std::uint8_t code = p[3];
        if (code == kProgramEnd) {
            position_ += 4;
            continue;
        }
        if (code == kPackHeader) {
            if (!ensure(position_, kMpeg2PackSize)) {
                return false;
            }
            // Fetched again because `ensure` may have refilled the window.
            p = at(position_);
            const bool mpeg2 = (p[4] & 0xC0) == 0x40;
            // The low three bits of byte 13 count stuffing bytes: 0xFB there makes the pack 14 + 3
            // = 17 bytes long.
            position_ += mpeg2 ? kMpeg2PackSize + (p[13] & 7) : kMpeg1PackSize;
            continue;
        }
        if (code < kPackHeader) {
            ++position_;
            ++skipped_;
            continue;
        }
        const std::uint64_t start = position_;
        if (!ensure(start, 6)) {
            return false;
        }
        const std::uint64_t length = read_u16be({at(start), 6}, 4);
        // A packet cut off by the end of the file ends the walk; `position_` stays put, so later
        // calls return false too.
        if (!ensure(start, length + 6)) {
            return false;
        }
        // Moved on before the packet is parsed, so one with a bad header is passed over and not
        // met again.
        position_ = start + 6 + length;
        if (accepted(code) && read_packet(start, code, packet)) {
            return true;
        }
    }
    return false;
}

// Expects the whole packet to be in the window already.
bool PssDemuxer::read_packet(std::uint64_t start, std::uint8_t code, PssPacket& packet) {
    const std::uint8_t* p = at(start);
    const std::size_t length = read_u16be({p, 6}, 4);
    const std::size_t end = 6 + length;
    // The top bits 10 mark an MPEG-2 header; neither stuffing nor the MPEG-1 fields begin with
    // them.
    const bool mpeg2 = length >= 3 && (p[6] & 0xC0) == 0x80;
    const PesHeader header = mpeg2 ? mpeg2_header(p, length) : mpeg1_header(p, end);
    if (!header.valid || header.payload > end) {
        return false;
    }
    std::size_t payload = header.payload;
    std::uint8_t substream = 0;
    if (code == kPrivateStream1) {
        // The payload was checked against `end` above, so this subtraction cannot wrap.
        if (end - payload < kSubstreamHeader) {
            return false;
        }
        substream = p[payload];
        payload += kSubstreamHeader;
    }
    packet.stream_id = code;
    packet.substream = substream;
    packet.pts = header.pts;
    packet.dts = header.dts;
    packet.offset = start;
    packet.data = p + payload;
    packet.size = end - payload;
    return true;
}

}  // namespace trov::video
