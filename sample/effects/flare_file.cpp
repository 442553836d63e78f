#include "core/bytes/byte_writer.h"
#include "sample/effects/effects.h"

// "race/flare.bin": flare meshes as the console's VIF packets, one UNPACK each for the positions,
// the strip table and the colours.

namespace trov::sample {
namespace {

struct FlarePoint {
    float x, y;
    std::uint8_t r, g, b, a;
};

/// Triangle strips, each of two more points than triangles.
using Strips = std::vector<std::vector<FlarePoint>>;

constexpr std::uint32_t kUnsigned = 0x4000;

void unpack(ByteWriter& out, std::uint32_t vn, std::uint32_t vl, std::uint32_t count,
            std::uint32_t address) {
    const std::uint32_t command = 0x60 | vn << 2 | vl;
    out.u32(command << 24 | (count & 0xFF) << 16 | address);
}

void pad_to(ByteWriter& out, std::size_t multiple) {
    while (out.size() % multiple != 0) {
        out.u8(0);
    }
}

Bytes vif_mesh(const Strips& strips) {
    std::vector<FlarePoint> points;
    std::vector<std::uint8_t> table{static_cast<std::uint8_t>(strips.size())};
    for (const auto& strip : strips) {
        table.push_back(static_cast<std::uint8_t>(3 * (strip.size() - 2)));
        points.insert(points.end(), strip.begin(), strip.end());
    }
    const auto count = static_cast<std::uint32_t>(points.size());
    ByteWriter out;
    unpack(out, 2, 0, count, 0);  // V3-32 positions
    for (const FlarePoint& p : points) {
        out.f32(p.x);
        out.f32(p.y);
        out.f32(0);
    }
    unpack(out, 0, 2, static_cast<std::uint32_t>(table.size()), 64 | kUnsigned);  // S-8 strips
    for (const std::uint8_t entry : table) {
        out.u8(entry);
    }
    pad_to(out, 4);
    unpack(out, 3, 2, count, 128 | kUnsigned);  // V4-8 colours
    for (const FlarePoint& p : points) {
        out.u8(p.r);
        out.u8(p.g);
        out.u8(p.b);
        out.u8(p.a);
    }
    pad_to(out, 16);
    return out.take();
}

/// A thin streak along x through the light, brightest in the middle.
std::vector<FlarePoint> ray(float length, float width, bool vertical) {
    const auto at = [&](float along, float across, std::uint8_t level) {
        const float x = vertical ? across : along;
        const float y = vertical ? along : across;
        return FlarePoint{x, y, level, level, level, level};
    };
    return {at(-length, -width * 0.3f, 0),
            at(-length, width * 0.3f, 0),
            at(0, -width, 220),
            at(0, width, 220),
            at(length, -width * 0.3f, 0),
            at(length, width * 0.3f, 0)};
}

/// A soft square glow about the light, tinted warm at its edge: two strips of a 3 x 3 grid.
Strips glow(float size) {
    const auto edge = [](float x, float y) { return FlarePoint{x, y, 90, 70, 40, 0}; };
    const FlarePoint centre{0, 0, 240, 235, 220, 255};
    const float s = size;
    return {{edge(-s, -s), edge(-s, 0), edge(0, -s), centre, edge(s, -s), edge(s, 0)},
            {edge(-s, 0), edge(-s, s), centre, edge(0, s), edge(s, 0), edge(s, s)}};
}

}  // namespace

Bytes flare_file() {
    const std::vector<Bytes> meshes = {vif_mesh(glow(0.35f)),
                                       vif_mesh({ray(1.0f, 0.06f, false), ray(0.6f, 0.05f, true)})};
    const std::size_t table_end = 16 + 8 * meshes.size();
    ByteWriter out;
    for (int i = 0; i < 10; ++i) {
        out.u8(0);
    }
    out.u16(static_cast<std::uint16_t>(meshes.size()));
    out.u32(0);
    std::size_t at = (table_end + 15) / 16 * 16;
    for (const Bytes& mesh : meshes) {
        out.u32(static_cast<std::uint32_t>(at));
        out.u16(static_cast<std::uint16_t>(mesh.size() / 16));
        out.u16(0);
        at += mesh.size();
    }
    pad_to(out, 16);
    for (const Bytes& mesh : meshes) {
        out.bytes(mesh);
    }
    return out.take();
}

}  // namespace trov::sample
