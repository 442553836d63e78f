/*
 * A Tex1 set is read into tables of textures, transfers and palette animations, located by offsets
 * from the start of the set. parse keeps the transfers' offsets and not their data, so upload
 * needs the same bytes again, and decode reads whatever upload has left in GS memory. region
 * decides which rectangle of a texture counts, and both region_uv and decode build on it.
 * find_tex1_sets locates candidates inside a larger file by their headers alone.
 */
#include "model/texture/tex1.h"

#include <cmath>
#include <optional>

#include "core/bytes/budget.h"
#include "core/bytes/format_error.h"
#include "model/texture/tex1_layout.h"

namespace trov {
namespace {

using namespace tex1;

Tex1::Texture read_texture(ByteSpan bytes, std::size_t at) {
    // The registers are at bytes 0, 8 and 32 of the record; the 16 bytes before the last are not
    // read.
    return {.tex0 = Tex0::decode(read_u64(bytes, at)),
            .clamp = Clamp::decode(read_u64(bytes, at + 32)),
            .tex1_reg = read_u64(bytes, at + 8)};
}

Tex1::Buffer read_buffer(ByteSpan bytes, std::size_t at) {
    return {.offset = read_u32(bytes, at),
            .bp = read_u16(bytes, at + 4),
            .bw = read_u8(bytes, at + 6),
            .psm = read_u8(bytes, at + 7),
            .width = read_u16(bytes, at + 8),
            .height = read_u16(bytes, at + 10)};
}

std::optional<Tex1::ClutAnimation> read_animation(ByteSpan set, std::size_t at, Budget& budget) {
    Tex1::ClutAnimation animation;
    animation.signal = read_u16(set, at);
    animation.mode = read_u16(set, at + 2);
    animation.entries = read_u16(set, at + 4);
    animation.entry_offset = read_u32(set, at + 8);
    const std::size_t frames = read_u16(set, at + 6);
    const std::size_t frame_table = read_u32(set, at + 12);
    // Each entry is a 32-bit word, so 65535 entries make 262,140 bytes a frame.
    const std::size_t frame_bytes = std::size_t{animation.entries} * 4;
    // The run to be rewritten, the frame table and, below, each frame's colours must all lie
    // within the set. An animation without frames or entries is refused too.
    if (frames == 0 || animation.entries == 0 || !fits(set, animation.entry_offset, frame_bytes) ||
        !fits(set, frame_table, frames * kFrameRecordSize)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t record = frame_table + i * kFrameRecordSize;
        const Tex1::ClutAnimation::Frame frame{read_u32(set, record), read_u32(set, record + 4)};
        if (!fits(set, frame.colors_offset, frame_bytes)) {
            return std::nullopt;
        }
        // Charged before copying, because frames may share one run of colours: a small set could
        // otherwise expand to 65535 frames of 262,140 bytes, about 17 GB.
        budget.spend(sizeof frame + frame_bytes);
        animation.frames.push_back(frame);
        for (std::size_t offset = 0; offset < frame_bytes; offset += 4) {
            animation.colors.push_back(read_u32(set, frame.colors_offset + offset));
        }
    }
    return animation;
}

/// `set` is cut to the set's own size. Any fault drops all of the animations.
std::vector<Tex1::ClutAnimation> read_animations(ByteSpan set) {
    if (!fits(set, kAnimationsField, 4)) {
        return {};
    }
    // An offset of 0 means that the set has no animations.
    const std::size_t section = read_u32(set, kAnimationsField);
    if (section == 0 || !fits(set, section, 8)) {
        return {};
    }
    const std::size_t count = read_u16(set, section);
    // This offset counts from the start of the set, not of the section.
    const std::size_t table = read_u32(set, section + 4);
    if (!fits(set, table, count * kAnimationRecordSize)) {
        return {};
    }
    // One budget serves all animations of the set, so many modest ones are limited together.
    Budget budget(kParseLimit, tex1::kSetTooLarge);
    std::vector<Tex1::ClutAnimation> animations;
    for (std::size_t i = 0; i < count; ++i) {
        auto animation = read_animation(set, table + i * kAnimationRecordSize, budget);
        if (!animation) {
            return {};
        }
        animations.push_back(std::move(*animation));
    }
    return animations;
}

float region_coordinate(float value, std::uint32_t size, std::uint32_t first, std::uint32_t span) {
    // The multiply and subtract round once, which keeps precision near the region's edge. For a
    // region of 64 texels from 32 in a texture of 128, 0.25 maps to 0, 0.5 to 0.5 and 0.75 to 1;
    // coordinates outside the region fall outside 0..1.
    const float texel = std::fma(value, static_cast<float>(size), -static_cast<float>(first));
    return texel / static_cast<float>(span);
}

}  // namespace

ByteSpan Tex1::Buffer::data(ByteSpan set) const {
    // The size is computed in 64 bits, so large dimensions cannot wrap and pass the test.
    if (!fits(set, offset, size())) {
        throw FormatError("Tex1 buffer out of range");
    }
    return set.subspan(offset, size());
}

bool Tex1::is_tex1(ByteSpan bytes) {
    return bytes.size() >= kSmallestSet && has_magic(bytes, "Tex1");
}

Tex1 Tex1::parse(ByteSpan bytes) {
    if (!is_tex1(bytes)) {
        throw FormatError("not a Tex1 texture set");
    }
    const std::size_t size = read_u32(bytes, kSizeField);
    // Bytes after the set are accepted, so a set can be parsed in place from the middle of a file.
    if (bytes.size() < size) {
        throw FormatError("Tex1 truncated");
    }
    Tex1 set;
    const std::size_t textures = read_u32(bytes, kTexturesField);
    for (std::size_t i = 0; i < read_u16(bytes, kTextureCountField); ++i) {
        set.textures.push_back(read_texture(bytes, textures + i * kTextureRecordSize));
    }
    const std::size_t buffers = read_u32(bytes, kBuffersField);
    for (std::size_t i = 0; i < read_u16(bytes, kBufferCountField); ++i) {
        set.buffers.push_back(read_buffer(bytes, buffers + i * kBufferRecordSize));
    }
    // Cut to the declared size, so an animation that points into data after the set counts as
    // malformed.
    set.animations = read_animations(bytes.first(size));
    return set;
}

void Tex1::upload(ByteSpan bytes, GsMemory& memory) const {
    // Several transfers may name the same data, so the total is limited as well as each one's
    // range.
    Budget budget(kParseLimit, tex1::kSetTooLarge);
    // Stored order matters: where transfers overlap in GS memory, the later one overwrites the
    // earlier.
    for (const Buffer& buffer : buffers) {
        const ByteSpan data = buffer.data(bytes);
        budget.spend(data.size());
        memory.upload(buffer.bp, buffer.bw, buffer.psm, buffer.width, buffer.height, data);
    }
}

Tex1::Region Tex1::region(std::size_t index) const {
    // The checked access is what rejects a bad index, also for region_uv and decode, which call
    // this before indexing unchecked.
    const Texture& texture = textures.at(index);
    const Clamp& clamp = texture.clamp;
    Region region{0, 0, texture.tex0.width(), texture.tex0.height()};
    // Limits 32 to 95 give x 32 and width 64. Reversed limits are ignored, since the unsigned
    // subtraction would wrap, and the full side stands.
    if (clamp.wms == kWrapRegionClamp && clamp.maxu >= clamp.minu) {
        region.x = clamp.minu;
        region.width = clamp.maxu - clamp.minu + 1;
    }
    if (clamp.wmt == kWrapRegionClamp && clamp.maxv >= clamp.minv) {
        region.y = clamp.minv;
        region.height = clamp.maxv - clamp.minv + 1;
    }
    return region;
}

std::pair<float, float> Tex1::region_uv(std::size_t index, float u, float v) const {
    const Region area = region(index);
    const Tex0& tex0 = textures[index].tex0;
    return {region_coordinate(u, tex0.width(), area.x, area.width),
            region_coordinate(v, tex0.height(), area.y, area.height)};
}

Tex1::Image Tex1::decode(const GsMemory& memory, std::size_t index) const {
    const Region area = region(index);
    return {area.width, area.height,
            memory.decode_rgba(textures[index].tex0, area.width, area.height, area.x, area.y)};
}

std::vector<std::size_t> find_tex1_sets(ByteSpan bytes) {
    std::vector<std::size_t> offsets;
    // The step stays 16 after a match too, so a set nested in another's bytes is also reported.
    for (std::size_t at = 0; at + kSmallestSet <= bytes.size(); at += 16) {
        const ByteSpan rest = bytes.subspan(at);
        if (!Tex1::is_tex1(rest)) {
            continue;
        }
        const std::size_t size = read_u32(rest, kSizeField);
        // The magic can turn up by chance in other data, so the declared size must also be
        // plausible and fit in what remains. The tables are not examined, and parse may still
        // throw for an offset listed here.
        if (size >= kSmallestSet && size <= rest.size()) {
            offsets.push_back(at);
        }
    }
    return offsets;
}

std::uint16_t tex1::set_blocks(ByteSpan bytes) {
    return read_u16(bytes, kBlockCountField);
}

}  // namespace trov
