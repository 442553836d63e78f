/*
 * Generates a complete car mod in memory, with its geometry computed rather than loaded.
 * body_shop_mod_files pairs the ini texts with two models: body_glb assembles body, glass and
 * lamps with one picture, and rim_part makes the wheel. The part functions fill GlbParts with
 * quads and a material written as JSON, and write_parts_glb turns them into files. The ini texts
 * refer to the models by file name, so both sides must change together.
 */
#include "sample/mods/body_shop_mod.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/color/rgba.h"
#include "sample/mods/glb_parts.h"
#include "sample/mods/mod_ini.h"
#include "video/png.h"

namespace trov::sample {
namespace {

// `file` and `wheel` must match the path box_body.glb in the returned list and the label in
// kWheel. The model's path starts at the mod's root, not at the cars folder that holds this text.
constexpr const char* kCar = R"([car]
label = corvan_box
name = Corvan Box
maker = Corvan
donor = arden_coupe_99
year = 2004
price = 31000

[model]
file = box_body.glb
wheel = corvan_star

[paints]
Signal Yellow = #F2C230
Deep Green = #1F6B3A
)";

constexpr const char* kWheel = R"([wheel]
label = corvan_star
brand = Corvan
model = star_rim.glb
)";

/// The body's picture, painted over by the paint: white with a dark stripe along the car.
Bytes stripe_picture() {
    // Rows 6 to 9 of 16 cover v from 0.375 to 0.625. On the body's sides u runs along z, so there
    // they form a lengthwise band at about y 0.48 to 0.62.
    constexpr std::uint32_t kSide = 16;
    std::vector<std::uint32_t> pixels(kSide * kSide, pack_rgba(255, 255, 255));
    for (std::uint32_t y = 6; y < 10; ++y) {
        for (std::uint32_t x = 0; x < kSide; ++x) {
            pixels[y * kSide + x] = pack_rgba(40, 40, 48);
        }
    }
    return video::encode_png(kSide, kSide, pixels);
}

// `pbr` is the inside of an object, without braces, while `extra` follows a closed one and so must
// bring its own leading comma.
std::string material(const std::string& name, const std::string& pbr,
                     const std::string& extra = "") {
    return "{\"name\":\"" + name + "\",\"pbrMetallicRoughness\":{" + pbr + "}" + extra + "}";
}

GlbPart body_part() {
    GlbPart body{"body", material("body_paint",
                                  "\"baseColorTexture\":{\"index\":0},"
                                  "\"metallicFactor\":0.3,\"roughnessFactor\":0.4")};
    body.box({-0.86f, 0.28f, -2.12f}, {0.86f, 0.82f, 2.12f});
    return body;
}

GlbPart glass_part() {
    GlbPart glass{"cabin", material("window_glass", "\"baseColorFactor\":[0.2,0.25,0.3,0.45]",
                                    ",\"alphaMode\":\"BLEND\"")};
    glass.box({-0.74f, 0.82f, -1.1f}, {0.74f, 1.24f, 0.8f});
    return glass;
}

/// Two quads on the face of the body at `z`, facing out along it.
GlbPart lamp_pair(const std::string& name, const std::string& lamp_material, float z) {
    GlbPart lamps{name, lamp_material};
    const float facing = z > 0 ? 1.0f : -1.0f;
    for (const float side : {-1.0f, 1.0f}) {
        const float inner = side * 0.45f;
        const float outer = side * 0.78f;
        // Swaps the ends so that both quads wind counter-clockwise as seen from outside. At the
        // front the right-hand pair runs from x = 0.45 to 0.78; at the back the same side runs
        // from 0.78 to 0.45.
        const float left = facing * side > 0 ? inner : outer;
        const float right = facing * side > 0 ? outer : inner;
        lamps.quad({left, 0.6f, z}, {right, 0.6f, z}, {right, 0.74f, z}, {left, 0.74f, z},
                   {0, 0, facing});
    }
    return lamps;
}

/// A five-spoke rim about the X axis, radius 1, its face at x = 0.5 and its barrel behind it.
GlbPart rim_part() {
    GlbPart rim{"rim", material("rim_chrome",
                                "\"baseColorFactor\":[0.95,0.78,0.25,1],"
                                "\"metallicFactor\":1,\"roughnessFactor\":0.3")};
    // Must be a multiple of kSpokes: 20 / 5 puts a spoke on every fourth segment, at 0, 4, 8, 12
    // and 16, each 18 degrees wide.
    constexpr int kSegments = 20;
    constexpr int kSpokes = 5;
    const auto at = [](int i, float radius) {
        const double a = 2 * std::numbers::pi * i / kSegments;
        return std::array<float, 2>{static_cast<float>(radius * std::cos(a)),
                                    static_cast<float>(radius * std::sin(a))};
    };
    for (int i = 0; i < kSegments; ++i) {
        const auto o0 = at(i, 1.0f);
        const auto o1 = at(i + 1, 1.0f);
        const auto i0 = at(i, 0.82f);
        const auto i1 = at(i + 1, 0.82f);
        // Each quad winds counter-clockwise as seen from where its normal points.
        rim.quad({0.5f, o0[0], o0[1]}, {0.5f, o1[0], o1[1]}, {0.5f, i1[0], i1[1]},
                 {0.5f, i0[0], i0[1]}, {1, 0, 0});
        // The outer point serves as the normal too, which has unit length only because the radius
        // is 1.
        rim.quad({0, o0[0], o0[1]}, {0, o1[0], o1[1]}, {0.5f, o1[0], o1[1]}, {0.5f, o0[0], o0[1]},
                 {0, o0[0], o0[1]});
        if (i % (kSegments / kSpokes) == 0) {
            const auto h0 = at(i, 0.2f);
            const auto h1 = at(i + 1, 0.2f);
            rim.quad({0.5f, i0[0], i0[1]}, {0.5f, i1[0], i1[1]}, {0.5f, h1[0], h1[1]},
                     {0.5f, h0[0], h0[1]}, {1, 0, 0});
        }
    }
    return rim;
}

Bytes body_glb() {
    const std::string tail = material("tail_lamp", "\"baseColorFactor\":[0.9,0.1,0.08,1]",
                                      ",\"emissiveFactor\":[0.8,0.05,0]");
    const std::string head = material("head_lamp", "\"baseColorFactor\":[1,1,0.92,1]",
                                      ",\"emissiveFactor\":[0.9,0.9,0.8]");
    // The lamps stand 0.001 off the body's ends at z = 2.12 and -2.12, so that they don't flicker
    // against its faces. The picture comes first in its list because body_paint asks for texture
    // 0.
    return write_parts_glb({body_part(), glass_part(), lamp_pair("tail_lamps", tail, -2.121f),
                            lamp_pair("head_lamps", head, 2.121f)},
                           {stripe_picture()});
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> body_shop_mod_files() {
    return {
        {"mod.ini",
         mod_ini("Sample Body Shop", "A car with a body of its own on a rim of its own.")},
        {"cars/corvan_box.ini", to_bytes(kCar)},
        {"box_body.glb", body_glb()},
        {"wheels/corvan_star.ini", to_bytes(kWheel)},
        {"star_rim.glb", write_parts_glb({rim_part()}, {})},
    };
}

}  // namespace trov::sample
