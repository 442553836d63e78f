#include "sample/saves/save_icon.h"

#include <array>
#include <string_view>

#include "core/bytes/byte_writer.h"

namespace trov::sample {
namespace {

constexpr std::size_t kIconSysSize = 964;
constexpr std::size_t kTitleAt = 192;
constexpr std::size_t kIconNamesAt = 260;
constexpr std::size_t kIconNameSize = 64;
constexpr std::size_t kTextureSide = 128;
/// Fixed point of the icon's coordinates.
constexpr float kUnit = 4096;

void put_vector(ByteWriter& out, std::array<float, 4> values) {
    for (const float value : values) {
        out.f32(value);
    }
}

void put_background(ByteWriter& out) {
    out.u32(0);  // opaque
    // The four corners: a dusk sky over an asphalt grey.
    constexpr std::array<std::array<std::uint32_t, 4>, 4> kCorners = {{
        {20, 24, 64, 0},
        {40, 30, 70, 0},
        {30, 30, 34, 0},
        {12, 12, 16, 0},
    }};
    for (const auto& corner : kCorners) {
        for (const std::uint32_t channel : corner) {
            out.u32(channel);
        }
    }
}

void put_lights(ByteWriter& out) {
    put_vector(out, {0.0f, 0.0f, 0.5f, 0.0f});
    put_vector(out, {0.5f, 0.5f, 0.5f, 0.0f});
    put_vector(out, {-0.5f, -0.5f, 0.5f, 0.0f});
    put_vector(out, {0.75f, 0.7f, 0.6f, 0.0f});
    put_vector(out, {0.3f, 0.3f, 0.4f, 0.0f});
    put_vector(out, {0.2f, 0.2f, 0.2f, 0.0f});
    put_vector(out, {0.35f, 0.35f, 0.35f, 0.0f});  // ambient
}

struct Corner {
    float x, y, z;
};

/// Eight faces between a top, a bottom and four points around the middle.
std::vector<std::array<Corner, 3>> diamond() {
    constexpr Corner kTop{0, -1.2f, 0};
    constexpr Corner kBottom{0, 0.6f, 0};
    constexpr std::array<Corner, 4> kRing = {
        {{0.8f, 0, 0}, {0, 0, 0.8f}, {-0.8f, 0, 0}, {0, 0, -0.8f}}};
    std::vector<std::array<Corner, 3>> faces;
    for (std::size_t i = 0; i < kRing.size(); ++i) {
        const Corner& a = kRing[i];
        const Corner& b = kRing[(i + 1) % kRing.size()];
        faces.push_back({kTop, a, b});
        faces.push_back({kBottom, b, a});
    }
    return faces;
}

std::int16_t fixed(float value) {
    return static_cast<std::int16_t>(value * kUnit);
}

void put_vertex(ByteWriter& out, const Corner& corner, bool upper) {
    out.s16(fixed(corner.x));
    out.s16(fixed(corner.y));
    out.s16(fixed(corner.z));
    out.s16(0);
    // A rough normal: outward and up or down.
    out.s16(fixed(corner.x));
    out.s16(fixed(upper ? -0.6f : 0.6f));
    out.s16(fixed(corner.z));
    out.s16(0);
    out.s16(fixed(0.5f + corner.x * 0.5f));
    out.s16(fixed(upper ? 0.25f : 0.75f));
    for (const std::uint8_t channel : {0x80, 0x80, 0x80, 0x80}) {
        out.u8(channel);
    }
}

/// One turn a second and a half, as a single key frame that the console loops.
void put_animation(ByteWriter& out) {
    out.u32(1);     // header id
    out.u32(90);    // frame length
    out.f32(1.0f);  // speed
    out.u32(0);     // play offset
    out.u32(1);     // frames
    out.u32(0);     // shape
    out.u32(1);     // keys
    out.u32(1);
    out.u32(0);
    out.f32(1.0f);  // key time
    out.f32(1.0f);  // key value
}

/// Amber above, chequered silver below, as 1-5-5-5 colours.
void put_texture(ByteWriter& out) {
    for (std::size_t y = 0; y < kTextureSide; ++y) {
        for (std::size_t x = 0; x < kTextureSide; ++x) {
            std::uint32_t r = 31, g = 18, b = 2;
            if (y >= kTextureSide / 2) {
                const bool light = ((x / 16) + (y / 16)) % 2 == 0;
                r = g = b = light ? 26 : 14;
            }
            out.u16(static_cast<std::uint16_t>(0x8000 | (b << 10) | (g << 5) | r));
        }
    }
}

}  // namespace

Bytes save_icon_sys() {
    ByteWriter out;
    out.text("PS2D");
    out.u16(0);
    out.u16(8);  // where the title's second line starts
    out.u32(0);
    put_background(out);
    put_lights(out);
    out.pad_to(kTitleAt);
    out.fixed_string("TROVALE SAMPLE", kIconNamesAt - kTitleAt);
    for (int i = 0; i < 3; ++i) {
        out.fixed_string(kSaveIconName, kIconNameSize);
    }
    out.pad_to(kIconSysSize);
    return out.take();
}

Bytes save_icon() {
    const auto faces = diamond();
    ByteWriter out;
    out.u32(0x010000);
    out.u32(1);     // one shape
    out.u32(0x07);  // an uncompressed texture
    out.f32(1.0f);
    out.u32(static_cast<std::uint32_t>(faces.size() * 3));
    for (std::size_t f = 0; f < faces.size(); ++f) {
        for (const Corner& corner : faces[f]) {
            put_vertex(out, corner, f % 2 == 0);
        }
    }
    put_animation(out);
    put_texture(out);
    return out.take();
}

}  // namespace trov::sample
