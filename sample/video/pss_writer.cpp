/*
 * Packs coded video and sound into one stream of 2048-byte packs, timed so that a decoder can play
 * it as it arrives. `write_pss` cuts the video into pictures, then walks them in decoding order,
 * sending the sound that is due before each picture and then the picture itself in as many packs
 * as it takes. Both go through one `PackWriter`, whose pack count is also the stream's clock.
 * `SoundFeed` keeps its own place in the sound, so the two advance side by side.
 */
#include "sample/video/pss_writer.h"

#include <array>
#include <cmath>

#include "audio/files/ads_stream.h"
#include "core/bytes/byte_writer.h"

namespace trov::sample {
namespace {

constexpr std::size_t kPackSize = 2048;
constexpr std::size_t kPackHeaderSize = 14;
constexpr std::size_t kPesHeaderSize = 9;
constexpr std::size_t kPaddingHeaderSize = 6;
constexpr std::uint8_t kVideoStream = 0xE0;
constexpr std::uint8_t kPrivateStream1 = 0xBD;
constexpr std::uint8_t kPaddingStream = 0xBE;
constexpr std::int64_t kStartTicks = 45000;  // half a second, room for the decoder's delay
constexpr double kSoundLead = 0.25;
constexpr std::uint32_t kMuxRate = 25000;  // in 50-byte units: 10 Mbit/s

/// One picture with the headers in front of it, in decoding order.
struct AccessUnit {
    std::size_t begin = 0;
    std::size_t end = 0;
    int type = 0;
    int display = 0;
};

// Scans for start codes byte by byte. A sequence header, GOP header or picture header opens a unit
// only once the current one has its picture, so headers stay with the picture that follows them.
// Bytes before the first such code belong to no unit.
std::vector<AccessUnit> access_units(ByteSpan video) {
    std::vector<AccessUnit> units;
    bool in_picture = false;
    int gop_base = 0;
    int next_gop_base = 0;
    for (std::size_t at = 0; at + 4 <= video.size(); ++at) {
        if (video[at] != 0 || video[at + 1] != 0 || video[at + 2] != 1) {
            continue;
        }
        const std::uint8_t code = video[at + 3];
        const bool opens = code == 0xB3 || code == 0xB8 || code == 0x00;
        if (opens && (in_picture || units.empty())) {
            if (!units.empty()) {
                units.back().end = at;
            }
            units.push_back({at, video.size()});
            in_picture = false;
        }
        if (code == 0xB8) {
            // Temporal references restart in each GOP, so the base moves past the highest display
            // number so far: after pictures 0 to 11 the next GOP counts from 12.
            gop_base = next_gop_base;
        }
        if (code == 0x00 && at + 6 <= video.size()) {
            // The temporal reference is 10 bits, eight from one byte and two from the next; the
            // coding type is the three bits after it, 3 being a B picture.
            const int temporal = (video[at + 4] << 2) | (video[at + 5] >> 6);
            units.back().type = (video[at + 5] >> 3) & 7;
            units.back().display = gop_base + temporal;
            next_gop_base = std::max(next_gop_base, units.back().display + 1);
            in_picture = true;
        }
    }
    return units;
}

// Spreads 33 bits over five bytes as 3, 15 and 15, each group closed by a marker bit. With prefix
// 2, 45000 ticks become 21 00 03 5F 91 in hex.
void put_timestamp(ByteWriter& out, std::uint8_t prefix, std::int64_t ticks) {
    const auto t = static_cast<std::uint64_t>(ticks);
    out.u8(static_cast<std::uint8_t>((prefix << 4) | (((t >> 30) & 7) << 1) | 1));
    out.u8(static_cast<std::uint8_t>(t >> 22));
    out.u8(static_cast<std::uint8_t>((((t >> 15) & 0x7F) << 1) | 1));
    out.u8(static_cast<std::uint8_t>(t >> 7));
    out.u8(static_cast<std::uint8_t>(((t & 0x7F) << 1) | 1));
}

void put_pack_header(ByteWriter& out, std::uint64_t scr) {
    out.text(std::string_view("\0\0\1\xBA", 4));
    out.u8(static_cast<std::uint8_t>(0x44 | (((scr >> 30) & 7) << 3) | ((scr >> 28) & 3)));
    out.u8(static_cast<std::uint8_t>(scr >> 20));
    out.u8(static_cast<std::uint8_t>(0x04 | (((scr >> 15) & 0x1F) << 3) | ((scr >> 13) & 3)));
    out.u8(static_cast<std::uint8_t>(scr >> 5));
    out.u8(static_cast<std::uint8_t>(0x04 | ((scr & 0x1F) << 3)));
    out.u8(0x01);  // SCR extension 0 and its marker
    out.u8(static_cast<std::uint8_t>(kMuxRate >> 14));
    out.u8(static_cast<std::uint8_t>(kMuxRate >> 6));
    out.u8(static_cast<std::uint8_t>(((kMuxRate & 0x3F) << 2) | 3));
    out.u8(0xF8);  // no stuffing
}

// Times in 90 kHz ticks; a negative one is left out of the packet.
struct Stamps {
    std::int64_t pts = -1;
    std::int64_t dts = -1;
};

class PackWriter {
public:
    /// Writes one pack holding a packet of `stream` with as much of `payload` as fits; returns how
    /// much that was.
    std::size_t pack(std::uint8_t stream, ByteSpan payload, Stamps stamps) {
        const std::size_t header_data = stamps.pts < 0 ? 0 : (stamps.dts < 0 ? 5 : 10);
        const std::size_t prefix = stream == kPrivateStream1 ? 4 : 0;
        std::size_t room = kPackSize - kPackHeaderSize - kPesHeaderSize - header_data - prefix;
        std::size_t size = std::min(room, payload.size());
        std::size_t gap = room - size;
        // A padding packet needs six bytes for its header alone, so a smaller gap is widened by
        // holding payload back. With room for 2025 bytes and 2022 to send, 2019 go out, an empty
        // padding packet fills the last six, and the caller sends the other three in the next
        // pack.
        if (gap > 0 && gap < kPaddingHeaderSize) {
            size -= kPaddingHeaderSize - gap;
            gap = kPaddingHeaderSize;
        }
        put_pack_header(out_, scr());
        out_.text(std::string_view("\0\0\1", 3));
        out_.u8(stream);
        // Counts what follows the length field: three bytes of flags and header length, then the
        // timestamps, the sub-stream prefix and the payload.
        out_.u16be(static_cast<std::uint16_t>(3 + header_data + prefix + size));
        out_.u8(0x81);
        out_.u8(header_data == 0 ? 0x00 : (header_data == 5 ? 0x80 : 0xC0));
        out_.u8(static_cast<std::uint8_t>(header_data));
        if (header_data != 0) {
            // The prefix repeats the flags above: 2 for a PTS alone, 3 for a PTS that a DTS
            // follows.
            put_timestamp(out_, header_data == 5 ? 2 : 3, stamps.pts);
        }
        if (header_data == 10) {
            put_timestamp(out_, 1, stamps.dts);
        }
        if (prefix != 0) {
            out_.bytes(std::array<std::uint8_t, 4>{0, 0, 0, 0});  // sub-stream 0
        }
        out_.bytes(payload.first(size));
        if (gap != 0) {
            out_.text(std::string_view("\0\0\1", 3));
            out_.u8(kPaddingStream);
            out_.u16be(static_cast<std::uint16_t>(gap - kPaddingHeaderSize));
            out_.pad_to(out_.size() + gap - kPaddingHeaderSize, 0xFF);
        }
        ++packs_;
        return size;
    }

    Bytes finish() {
        out_.text(std::string_view("\0\0\1\xB9", 4));
        return out_.take();
    }

private:
    // The time at which this pack starts to arrive at the mux rate. It holds only because every
    // pack is exactly full: each adds 2048 * 90000 / 1250000, about 147 ticks.
    std::uint64_t scr() const { return packs_ * kPackSize * 90000 / (kMuxRate * 50); }

    ByteWriter out_;
    std::uint64_t packs_ = 0;
};

/// The ADS stream cut into packets and timed by its own rate.
class SoundFeed {
public:
    SoundFeed(ByteSpan ads, std::int64_t first_pts) : ads_(ads), first_pts_(first_pts) {
        if (!ads.empty()) {
            const AdsHeader header = AdsHeader::parse(ads);
            // ADPCM stores 28 samples in 16 bytes, so 48000 Hz stereo runs at about 54857 bytes a
            // second.
            bytes_per_second_ = header.sample_rate * header.channels * 16.0 / 28.0;
        }
    }

    bool done() const { return at_ >= ads_.size(); }

    /// Seconds of sound before the next byte to be sent.
    double time() const {
        return at_ <= AdsHeader::kSize ? 0.0 : (at_ - AdsHeader::kSize) / bytes_per_second_;
    }

    void send(PackWriter& packs) {
        // Only the first packet is stamped; it starts with the ADS header, which `time` does not
        // count as sound.
        const Stamps stamps{at_ == 0 ? first_pts_ : -1, -1};
        at_ += packs.pack(kPrivateStream1, ads_.subspan(at_), stamps);
    }

private:
    ByteSpan ads_;
    std::int64_t first_pts_;
    double bytes_per_second_ = 1.0;
    std::size_t at_ = 0;
};

}  // namespace

Bytes write_pss(ByteSpan video, double frames_per_second, ByteSpan ads) {
    const std::vector<AccessUnit> units = access_units(video);
    bool reorders = false;
    for (const AccessUnit& unit : units) {
        reorders = reorders || unit.type == 3;
    }
    const double ticks = 90000.0 / frames_per_second;
    const auto at_frame = [&](int frame) {
        // Rounded from the frame number each time, so that rounding errors do not add up over a
        // long movie.
        return kStartTicks + static_cast<std::int64_t>(std::lround(frame * ticks));
    };
    // With B pictures everything is shown one frame late, so that no picture is due before it is
    // decoded. For I0 P2 B1 the decoding frames are 0, 1, 2 and the display frames 1, 3, 2; the B
    // picture's times agree and it needs no DTS.
    const int delay = reorders ? 1 : 0;
    PackWriter packs;
    SoundFeed sound(ads, at_frame(delay));
    for (std::size_t decode = 0; decode < units.size(); ++decode) {
        const AccessUnit& unit = units[decode];
        const double decode_seconds = static_cast<double>(decode) / frames_per_second;
        while (!sound.done() && sound.time() < decode_seconds + kSoundLead) {
            sound.send(packs);
        }
        Stamps stamps{at_frame(unit.display + delay), -1};
        const std::int64_t dts = at_frame(static_cast<int>(decode));
        if (reorders && dts != stamps.pts) {
            stamps.dts = dts;
        }
        ByteSpan rest = video.subspan(unit.begin, unit.end - unit.begin);
        while (!rest.empty()) {
            rest = rest.subspan(packs.pack(kVideoStream, rest, stamps));
            // The picture's later packets carry no times.
            stamps = {};
        }
    }
    // Sound that outlasts the pictures still goes out whole.
    while (!sound.done()) {
        sound.send(packs);
    }
    return packs.finish();
}

}  // namespace trov::sample
