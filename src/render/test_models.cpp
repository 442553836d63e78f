/*
 * Builds small models and textures from arithmetic alone. The append functions add vertices and
 * indices to a mesh, and `close_primitive` then turns the indices not yet claimed into one
 * primitive with a texture and flags, so it must follow each group of triangles that needs its own
 * material. A table pairs each test scene with the function that fills it, and the bounds are
 * computed last, when the geometry is complete. Faces of quads, boxes and spheres wind
 * counterclockwise seen from the side their normal points to.
 */
#include "render/test_models.h"

#include <algorithm>
#include <cmath>

#include "core/color/rgba.h"
#include "core/maths/numeric.h"

namespace trov::render {
namespace {

using namespace scene;

constexpr std::uint32_t kWhite = pack_rgba(255, 255, 255);
// Stands for "colour by normal" in `append_sphere`, so a sphere cannot be given the packed colour
// 0 itself.
constexpr std::uint32_t kNormalColours = 0;
constexpr int kNoTexture = -1;

std::uint32_t vertex_count(const Mesh& mesh) {
    return static_cast<std::uint32_t>(mesh.vertices.size());
}

/// Makes a primitive of the triangles added since the last one.
void close_primitive(Mesh& mesh, int texture, std::uint32_t flags) {
    // Primitives lie end to end in the index list. In "effects" each quad adds six indices, so the
    // second primitive starts at 6 and counts 6. A call without new triangles adds an empty
    // primitive.
    const std::uint32_t first =
        mesh.primitives.empty() ? 0 : mesh.primitives.back().first + mesh.primitives.back().count;
    const auto count = static_cast<std::uint32_t>(mesh.indices.size()) - first;
    mesh.primitives.push_back({first, count, texture, flags});
}

/// A face of `centre` plus and minus `right` and `up`, with the texture upright on it.
void append_face(Mesh& mesh, Vec3 centre, Vec3 right, Vec3 up, Vec3 normal, float uv_scale,
                 std::uint32_t colour) {
    // Indices are relative to the whole mesh, so a face can follow other geometry.
    const std::uint32_t k = vertex_count(mesh);
    // Counterclockwise from the lower left, when `right` cross `up` points along `normal`; the
    // caller must pass vectors that agree. The v coordinate runs downwards: the lower corners get
    // `uv_scale` and the upper ones 0.
    for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        mesh.vertices.push_back({to_array(centre + right * corner.x + up * corner.y),
                                 to_array(normal),
                                 {uv_scale * (corner.x + 1) / 2, uv_scale * (1 - corner.y) / 2},
                                 colour});
    }
    mesh.indices.insert(mesh.indices.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
}

void append_quad(Mesh& mesh, Vec3 centre, Vec2 size, float uv_scale, std::uint32_t colour) {
    append_face(mesh, centre, {size.x / 2, 0, 0}, {0, size.y / 2, 0}, {0, 0, 1}, uv_scale, colour);
}

std::uint32_t normal_colour(Vec3 normal) {
    // Maps -1 to 0, 0 to 127 and 1 to 254, so a normal straight up becomes (127, 254, 127).
    // Saturation catches components that rounding pushed slightly out of range.
    const auto channel = [](float n) { return saturate_cast<std::uint8_t>(127 * n + 127); };
    return pack_rgba(channel(normal.x), channel(normal.y), channel(normal.z));
}

// Calls `texel` row by row from y = 0; the order matters because the pixels are only appended.
// `clamp` goes to both axes.
template <class Texel>
Texture paint(std::string name, std::uint32_t size, bool clamp, Texel texel) {
    Texture texture{std::move(name), size, size, {}, clamp, clamp};
    std::vector<std::uint32_t>& pixels = texture.texels.edit();
    for (std::uint32_t y = 0; y < size; ++y) {
        for (std::uint32_t x = 0; x < size; ++x) {
            pixels.push_back(texel(x, y));
        }
    }
    return texture;
}

Texture checker(std::string name, std::uint32_t size, std::uint32_t cells, std::uint32_t even,
                std::uint32_t odd, bool clamp) {
    return paint(std::move(name), size, clamp, [&](std::uint32_t x, std::uint32_t y) {
        // A red frame one texel wide marks the texture's edge, so clamping, wrapping and wrong
        // coordinates show at a glance.
        if (std::min(x, y) == 0 || std::max(x, y) == size - 1) {
            return pack_rgba(220, 40, 40);
        }
        // Multiplying before dividing keeps the integer division useful. With 64 texels and 8
        // cells, x = 7 gives cell 0 and x = 8 gives cell 1.
        return (x * cells / size + y * cells / size) % 2 != 0 ? odd : even;
    });
}

Texture glow() {
    return paint("glow", 64, true, [](std::uint32_t x, std::uint32_t y) {
        const Vec2 texel{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // Falls from nearly 1 in the middle to 0 at the inscribed circle. In the corners it is
        // negative, about -0.39, and saturates to alpha 0.
        const float strength = 1 - length(texel / 32 - Vec2{1, 1});
        return pack_rgba(255, 140, 40, saturate_cast<std::uint8_t>(strength * 255));
    });
}

Texture stripes() {
    return paint("stripes", 64, false, [](std::uint32_t x, std::uint32_t y) {
        // Diagonal bands: a sum of 0 to 7 is clear and 8 to 15 is yellow. The period of 16 divides
        // 64, so the pattern continues across a wrapped edge.
        return ((x + y) & 8) != 0 ? pack_rgba(250, 200, 40) : 0;
    });
}

void add_materials(Model& model) {
    // These are indices into the list below and must keep its order.
    enum { kClampedChecker, kGlow, kStripes, kWrappingChecker };
    model.textures = {
        checker("checker_clamp", 64, 8, pack_rgba(235, 235, 235), pack_rgba(40, 90, 200), true),
        glow(),
        stripes(),
        checker("checker_wrap", 32, 4, pack_rgba(200, 200, 200), pack_rgba(60, 160, 80), false),
    };
    Mesh cube{"cube"};
    // Centre height equals half height, so the cube stands on y = 0, as the sphere does with its
    // radius of 0.8.
    append_box(cube, {-1.3f, 0.75f, 0}, {0.75f, 0.75f, 0.75f}, kWhite);
    close_primitive(cube, kClampedChecker, 0);

    Mesh sphere{"sphere"};
    append_sphere(sphere, {1.3f, 0.8f, 0}, 0.8f, 32, 16, kNormalColours);
    close_primitive(sphere, kNoTexture, 0);

    Mesh effects{"effects"};
    append_quad(effects, {0, 2.3f, -0.6f}, {1.2f, 1.2f}, 1, pack_rgba(255, 255, 255, 160));
    close_primitive(effects, kWrappingChecker, kAlphaBlend | kDoubleSided);
    // At z = 1, just in front of the sphere, whose surface reaches 0.8.
    append_quad(effects, {1.3f, 0.8f, 1}, {1.4f, 1.4f}, 1, kWhite);
    close_primitive(effects, kGlow, kAdd | kDoubleSided | kNoDepthWrite);
    append_quad(effects, {-1.3f, 0.75f, 0.9f}, {1.4f, 1.4f}, 1, kWhite);
    close_primitive(effects, kStripes, kAlphaTest | kDoubleSided);
    // Coordinates run from 0 to 3, so the wrapping texture repeats three times each way.
    append_quad(effects, {0, 0.6f, -1.6f}, {2, 1.2f}, 3, kWhite);
    close_primitive(effects, kWrappingChecker, 0);
    model.meshes = {cube, sphere, effects};
}

Mesh pyramid() {
    constexpr Float3 kUp{0, 1, 0};
    constexpr Float3 kApex{1.2f, 2, 0};
    constexpr Float3 kBase[] = {{0.2f, 0, -1}, {2.2f, 0, -1}, {2.2f, 0, 1}, {0.2f, 0, 1}};
    constexpr std::uint32_t kColours[] = {pack_rgba(255, 0, 0), pack_rgba(0, 255, 0),
                                          pack_rgba(0, 0, 255), pack_rgba(255, 255, 0)};
    Mesh mesh{"unlit pyramid"};
    for (std::uint32_t side = 0; side < 4; ++side) {
        const std::uint32_t next = (side + 1) % 4;
        mesh.vertices.push_back({kBase[side], kUp, {0, 1}, kColours[side]});
        // The apex is repeated for each side because vertices carry their own texture coordinates
        // and index triples are not shared. The normals all point up, which does no harm on an
        // unlit mesh.
        mesh.vertices.push_back({kApex, kUp, {0.5f, 0}, kWhite});
        mesh.vertices.push_back({kBase[next], kUp, {1, 1}, kColours[next]});
        mesh.indices.insert(mesh.indices.end(), {3 * side, 3 * side + 1, 3 * side + 2});
    }
    close_primitive(mesh, kNoTexture, kDoubleSided | kUnlit);
    return mesh;
}

void add_environment(Model& model) {
    Mesh chrome{"chrome sphere"};
    append_sphere(chrome, {-1.1f, 1, 0}, 1, 48, 24, pack_rgba(200, 40, 40));
    close_primitive(chrome, kNoTexture, kEnvironmentMap);
    model.meshes = {chrome, pyramid()};
}

void add_lod_spheres(Model& model) {
    int lod = 0;
    for (const int rings : {16, 6, 3}) {
        Mesh mesh{"sphere lod" + std::to_string(lod), lod};
        // Levels 0, 1 and 2 stand at x = -2.4, 0 and 2.4, clear of one another when all are drawn.
        // Their index lists hold 1024, 144 and 36 triangles.
        mesh.transform = translate({static_cast<float>(lod - 1) * 2.4f, 0, 0}).m;
        append_sphere(mesh, {0, 1, 0}, 1, 2 * rings, rings, kNormalColours);
        close_primitive(mesh, kNoTexture, 0);
        model.meshes.push_back(std::move(mesh));
        ++lod;
    }
}

struct TestScene {
    const char* name;
    void (*build)(Model&);
};

// The count in the header and this list must change together: one entry too many does not compile,
// and one too few leaves null pointers.
constexpr TestScene kScenes[kTestModelCount] = {
    {"Materials (cube, sphere, blend modes)", add_materials},
    {"Environment map + unlit pyramid", add_environment},
    {"LOD spheres", add_lod_spheres},
};

float fraction(int part, int whole) {
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0;
}

}  // namespace

std::string test_model_name(int n) {
    // -1 gives the LOD spheres and 4 the environment scene.
    return kScenes[wrap_index(n, kTestModelCount)].name;
}

Model make_test_model(int n) {
    Model model{test_model_name(n)};
    kScenes[wrap_index(n, kTestModelCount)].build(model);
    model.compute_bounds();
    return model;
}

Model make_ground_grid(const Float3& low, const Float3& high) {
    const Vec3 size = to_vec(high) - to_vec(low);
    // The floor of 0.001 keeps the logarithm finite for a model without any size.
    const float extent = std::max({size.x, size.y, size.z, 0.001f});
    // The largest power of ten not above half the extent. Extent 3 gives cells of 1, 5 cells to
    // the edge and a grid 10 wide; in general there are 3 to 30 cells from centre to edge.
    const float cell = std::pow(10.0f, std::floor(std::log10(extent / 2)));
    const float cells_to_edge = std::ceil(1.5f * extent / cell);
    const float half = cell * cells_to_edge;

    Mesh mesh{"grid"};
    // The grid lies at the model's lowest point and is centred under it, not on the world's
    // origin. `up` points to -z so that the face looks upwards. Two times a whole number of cells
    // makes one texture repeat per cell.
    append_face(mesh, {(low[0] + high[0]) / 2, low[1], (low[2] + high[2]) / 2}, {half, 0, 0},
                {0, 0, -half}, {0, 1, 0}, 2 * cells_to_edge, kWhite);
    close_primitive(mesh, 0, kAlphaBlend | kDoubleSided | kUnlit | kNoDepthWrite);
    const Texture lines = paint("grid", 64, false, [](std::uint32_t x, std::uint32_t y) {
        // Texel 63 meets texels 0 and 1 of the next repeat, which makes a line three texels wide.
        return std::min(x, y) <= 1 || std::max(x, y) == 63 ? pack_rgba(150, 160, 180, 200) : 0;
    });
    Model model{"grid", {mesh}, {lines}};
    model.compute_bounds();
    return model;
}

void append_sphere(Mesh& mesh, Vec3 centre, float radius, int segments, int rings,
                   std::uint32_t colour) {
    for (int ring = 0; ring <= rings; ++ring) {
        // One vertex more than there are segments: the last lies on the first, but its u is 4 and
        // not 0, without which the texture would run backwards across the seam.
        for (int segment = 0; segment <= segments; ++segment) {
            const float down = fraction(ring, rings);
            const float around = fraction(segment, segments);
            const float width = std::sin(down * kPi);
            const Vec3 normal{width * std::sin(around * 2 * kPi), std::cos(down * kPi),
                              width * std::cos(around * 2 * kPi)};
            const std::uint32_t a = vertex_count(mesh);
            mesh.vertices.push_back({to_array(centre + normal * radius),
                                     to_array(normal),
                                     {4 * around, 2 * down},
                                     colour == kNormalColours ? normal_colour(normal) : colour});
            if (ring < rings && segment < segments) {
                // The same segment one row down, which is appended only in the next round. With 32
                // segments, vertex 0 yields the triangles 0, 33, 1 and 1, 33, 34. At the poles one
                // triangle of each pair has no area.
                const std::uint32_t below = a + static_cast<std::uint32_t>(segments) + 1;
                mesh.indices.insert(mesh.indices.end(), {a, below, a + 1, a + 1, below, below + 1});
            }
        }
    }
}

void append_box(Mesh& mesh, Vec3 centre, Vec3 half_extent, std::uint32_t colour) {
    const Mat4 stretch = scale(half_extent);
    for (const Vec3 normal : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, -1, 0},
                              Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
        // Any up vector across the normal would do; this choice keeps the sides upright and gives
        // the top and bottom one that is not parallel to the normal.
        const Vec3 up = normal.y == 0 ? Vec3{0, 1, 0} : Vec3{0, 0, -normal.y};
        // Only positions and edges are stretched; the normal stays at unit length. Each face has
        // its own four vertices, so edges stay sharp.
        append_face(mesh, centre + stretch.transform_direction(normal),
                    stretch.transform_direction(cross(up, normal)), stretch.transform_direction(up),
                    normal, 1, colour);
    }
}

}  // namespace trov::render
