/*
 * Renders a course to a PNG on the CPU, either from above or in perspective from behind the
 * starting grid. The camera's width is set first, framing then derives its height and view from
 * the road, and only after that can the picture be allocated. Triangles are projected corner by
 * corner and filled pixel by pixel against a depth buffer in which smaller is nearer. Colours are
 * packed with alpha in the top byte and the first channel in the lowest, in textures and picture
 * alike.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/course/course_model.h"
#include "tool/command.h"
#include "tool/course/course_options.h"
#include "video/png.h"

namespace trov::tool {
namespace {

constexpr int kDefaultWidth = 1600;
constexpr int kLargestSide = 16384;
constexpr int kSmallestHeight = 16;
constexpr std::uint32_t kBackground = 0xFF302820;
// Serves as the initial depth, so the first surface at a pixel passes the test, and as the
// starting value for minimum searches.
constexpr float kFarAway = 1e30f;
// Texels below this alpha are treated as holes. The rest are drawn fully opaque, as there is no
// blending.
constexpr std::uint8_t kSmallestAlpha = 40;

/// Where a vertex lands on the picture.
struct Projected {
    float x = 0;
    float y = 0;
    float depth = 0;
    float weight = 1;  ///< 1 / depth in perspective, for texture coordinates and colours.
    bool valid = true;
};

struct Camera {
    bool perspective = false;
    int width = 0;
    int height = 0;
    // The top view's framing.
    float x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    // The perspective view's eye and the direction it looks in.
    float cx = 0, cy = 0, cz = 0, dx = 0, dz = 1;

    Projected project(const scene::Float3& p) const {
        if (!perspective) {
            // The x range fills the width and larger z lies higher on the picture. With x from 0
            // to 200 and a width of 1600, x 50 lands at 400. Depth is the negated height, so
            // higher surfaces cover lower ones; the weight stays 1, which makes interpolation
            // linear.
            return {(p[0] - x0) / (x1 - x0) * width, (z1 - p[2]) / (z1 - z0) * height, -p[1]};
        }
        // Distance along the ground in the viewing direction. The view also tilts down by 0.12, so
        // a point below the eye gains depth and one above loses it.
        const float ahead = (p[0] - cx) * dx + (p[2] - cz) * dz;
        const float depth = ahead - 0.12f * (p[1] - cy);
        // Points behind the eye or very close to it would flip or blow up in the division.
        // draw_model drops a triangle with even one such corner; nothing is clipped.
        if (depth < 0.5f) {
            return {.valid = false};
        }
        const float focal = 0.6f * width;
        // The tilt puts the horizon above the middle. At width 1600 the focal length is 960, so a
        // point 10 ahead at eye height has depth 10 and lands 0.12 * 960, about 115 pixels, above
        // the centre.
        return {width / 2.0f + focal * ((p[2] - cz) * dx - (p[0] - cx) * dz) / depth,
                height / 2.0f + focal * (-0.12f * ahead - (p[1] - cy)) / depth, depth, 1 / depth};
    }
};

struct Picture {
    int width;
    int height;
    std::vector<std::uint32_t> colours;
    std::vector<float> depths;

    Picture(int w, int h)
        : width(w),
          height(h),
          colours(std::size_t(w) * h, kBackground),
          depths(std::size_t(w) * h, kFarAway) {}
};

// These meshes lie on or near the course surfaces. corner_of draws them nearer so they win the
// depth test, and scales their colours differently.
bool is_overlay(const std::string& name) {
    return name == "road" || name == "centre_line" || name.starts_with("ai_line");
}

int width_of(const Args& args) {
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i].starts_with("size=")) {
            // Skips the five characters of "size=". Text that is not a number gives 0 and is
            // refused by the range check. The first size word decides.
            const int width = std::atoi(args[i].c_str() + 5);
            if (width <= 0 || width > kLargestSide) {
                throw FormatError("course-shot: size must be 1 to 16384");
            }
            return width;
        }
    }
    return kDefaultWidth;
}

void frame_top_view(const course::Road& road, Camera& camera) {
    if (road.segments.empty()) {
        throw FormatError("course-shot: the course has no road to frame");
    }
    float min_x = kFarAway, min_z = kFarAway, max_x = -kFarAway, max_z = -kFarAway;
    for (const course::RoadSegment& segment : road.segments) {
        min_x = std::min(min_x, segment.bounds_min.x);
        min_z = std::min(min_z, segment.bounds_min.z);
        max_x = std::max(max_x, segment.bounds_max.x);
        max_z = std::max(max_z, segment.bounds_max.z);
    }
    // The margin is 6% of the longer side, applied on both axes.
    const float margin = 0.06f * std::max(max_x - min_x, max_z - min_z);
    camera.x0 = min_x - margin;
    camera.x1 = max_x + margin;
    camera.z0 = min_z - margin;
    camera.z1 = max_z + margin;
    // Written as a negated comparison so that bounds which are not numbers are refused as well as
    // empty ones. It also keeps the divisions in project() and below from dividing by zero.
    if (!(camera.x1 > camera.x0) || !(camera.z1 > camera.z0)) {
        throw FormatError("course-shot: the course has no road to frame");
    }
    // Keeps one scale for both axes. A road of 1000 by 500 becomes 1120 by 620 with its margins,
    // so a width of 1600 gives a height of 885. The cap before the cast keeps a huge value within
    // int, and the clamp then sets the final range.
    const float height = (camera.z1 - camera.z0) * camera.width / (camera.x1 - camera.x0);
    camera.height =
        std::clamp(static_cast<int>(std::min(height, 1e9f)), kSmallestHeight, kLargestSide);
}

/// Behind the first grid slot, looking along the road there.
void place_behind_grid(const course::Road& road, bool back, Camera& camera) {
    camera.height = camera.width;
    // Without a grid slot the camera keeps its defaults: at the origin, looking along positive z.
    if (road.grid_slots.empty()) {
        return;
    }
    const Vec3 grid = road.grid_slots[0].position;
    float nearest = kFarAway;
    for (const course::Checkpoint& checkpoint : road.checkpoints) {
        const float mx = (checkpoint.x0 + checkpoint.x1) / 2 - grid.x;
        const float mz = (checkpoint.z0 + checkpoint.z1) / 2 - grid.z;
        // Squared distance on the ground is enough to find the nearest checkpoint, whose normal
        // becomes the viewing direction. With no checkpoints the default direction stays.
        if (mx * mx + mz * mz < nearest) {
            nearest = mx * mx + mz * mz;
            camera.dx = checkpoint.nx;
            camera.dz = checkpoint.nz;
        }
    }
    // Turned before the eye is placed, so the eye moves to the other side of the slot as well. For
    // a slot at z 50 and direction (0, 1) the eye is at z 36; with back it is at z 64, looking
    // towards negative z.
    if (back) {
        camera.dx = -camera.dx;
        camera.dz = -camera.dz;
    }
    const float ground = road.height_at(grid.x, grid.z, kFarAway).value_or(grid.y);
    camera.cx = grid.x - 14 * camera.dx;
    camera.cy = ground + 5;
    camera.cz = grid.z - 14 * camera.dz;
}

/// The texel under a texture coordinate: white for no texture, a texture without its pixels or a
/// coordinate that is not a number.
std::optional<std::array<float, 3>> texel_at(const scene::Model& model, int index, float u,
                                             float v) {
    constexpr std::array<float, 3> kWhite{1, 1, 1};
    if (index < 0 || static_cast<std::size_t>(index) >= model.textures.size()) {
        return kWhite;
    }
    const scene::Texture& texture = model.textures[index];
    const std::vector<std::uint32_t>& pixels = texture.texels.pixels();
    if (texture.width == 0 || texture.height == 0 ||
        pixels.size() < std::size_t{texture.width} * texture.height || !std::isfinite(u) ||
        !std::isfinite(v)) {
        return kWhite;
    }
    // Subtracting the floor repeats the texture: -0.25 becomes 0.75, column 48 of 64. A tiny
    // negative coordinate can round up to exactly 1, and the minimum then keeps it in the last
    // column.
    const auto column = std::min<std::uint32_t>(
        static_cast<std::uint32_t>((u - std::floor(u)) * texture.width), texture.width - 1);
    const auto row = std::min<std::uint32_t>(
        static_cast<std::uint32_t>((v - std::floor(v)) * texture.height), texture.height - 1);
    const std::uint32_t texel = pixels[std::size_t{row} * texture.width + column];
    // An empty result means a hole, which the caller treats differently from the white used when
    // there is no usable texture.
    if ((texel >> 24) < kSmallestAlpha) {
        return std::nullopt;
    }
    return std::array<float, 3>{(texel & 0xFF) / 255.0f, (texel >> 8 & 0xFF) / 255.0f,
                                (texel >> 16 & 0xFF) / 255.0f};
}

struct Corner {
    Projected at;
    std::array<float, 3> colour;
    float u;
    float v;
};

Corner corner_of(const Camera& camera, const scene::Vertex& vertex, bool overlay) {
    Corner corner{camera.project(vertex.position), {}, vertex.uv[0], vertex.uv[1]};
    for (int c = 0; c < 3; ++c) {
        // 128 stands for full brightness, so larger values brighten the texture by up to about
        // two. Overlays are halved, so that 255 comes out near 1.
        const float value = std::min((vertex.colour >> (8 * c) & 0xFF) / 128.0f, 2.0f);
        corner.colour[c] = overlay ? value / 2 : value;
    }
    if (overlay) {
        // The shift is in the units of the view's depth: height from above, distance in
        // perspective. The weight is left as projected, so texture mapping does not change.
        corner.at.depth -= camera.perspective ? 0.05f : 1000;
    }
    return corner;
}

std::uint8_t to_byte(float value) {
    return value < 0 ? 0 : static_cast<std::uint8_t>(std::min(value, 1.0f) * 255 + 0.5f);
}

void draw_triangle(Picture& picture, const scene::Model& model, int texture,
                   const std::array<Corner, 3>& k) {
    const Projected& p0 = k[0].at;
    const Projected& p1 = k[1].at;
    const Projected& p2 = k[2].at;
    const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    // Rejects triangles with almost no area, which would divide by nearly zero below, and those
    // whose area is not a number.
    if (!(std::abs(area) >= 1e-9f)) {
        return;
    }
    const int left = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int right =
        std::min(picture.width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int top = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int bottom =
        std::min(picture.height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    for (int j = top; j <= bottom; ++j) {
        for (int i = left; i <= right; ++i) {
            const float px = i + 0.5f;
            const float py = j + 0.5f;
            // The share of corner 0, from the signed area the pixel centre forms with the other
            // two corners. Dividing by the signed total makes the shares positive inside for
            // either winding, so both sides of a triangle are drawn.
            const float b0 = ((p1.x - px) * (p2.y - py) - (p2.x - px) * (p1.y - py)) / area;
            const float b1 = ((p2.x - px) * (p0.y - py) - (p0.x - px) * (p2.y - py)) / area;
            const float b2 = 1 - b0 - b1;
            if (b0 < 0 || b1 < 0 || b2 < 0) {
                continue;
            }
            const std::size_t at = std::size_t(j) * picture.width + i;
            const float depth = b0 * p0.depth + b1 * p1.depth + b2 * p2.depth;
            // At equal depth the pixel drawn first stays. The negated form also skips a depth that
            // is not a number.
            if (!(depth < picture.depths[at])) {
                continue;
            }
            // Weighting by 1 / depth corrects for perspective. Halfway on screen between corners
            // at depths 10 and 30, the weights are 0.05 and 0.0167, so the nearer corner supplies
            // three quarters of the value.
            const float w0 = b0 * p0.weight;
            const float w1 = b1 * p1.weight;
            const float w2 = b2 * p2.weight;
            const float sum = w0 + w1 + w2;
            const float u = (w0 * k[0].u + w1 * k[1].u + w2 * k[2].u) / sum;
            const float v = (w0 * k[0].v + w1 * k[1].v + w2 * k[2].v) / sum;
            const auto texel = texel_at(model, texture, u, v);
            // Leaves the depth buffer untouched too, so what lies behind a hole can still be drawn
            // later.
            if (!texel) {
                continue;
            }
            std::uint32_t colour = 0xFF000000;
            for (int c = 0; c < 3; ++c) {
                const float shade =
                    (w0 * k[0].colour[c] + w1 * k[1].colour[c] + w2 * k[2].colour[c]) / sum;
                colour |= std::uint32_t{to_byte(shade * (*texel)[c])} << (8 * c);
            }
            picture.colours[at] = colour;
            picture.depths[at] = depth;
        }
    }
}

void draw_model(Picture& picture, const Camera& camera, const scene::Model& model) {
    for (const scene::Mesh& mesh : model.meshes) {
        const bool overlay = is_overlay(mesh.name);
        for (const scene::Primitive& primitive : mesh.primitives) {
            // Starting at 2 makes j the last corner of a triangle, so indices left over at the end
            // are ignored and counts below 3 draw nothing.
            for (std::size_t j = 2; j < primitive.count; j += 3) {
                std::array<Corner, 3> corners;
                bool valid = true;
                for (int c = 0; c < 3; ++c) {
                    const std::uint32_t index = mesh.indices.at(primitive.first + j - 2 + c);
                    corners[c] = corner_of(camera, mesh.vertices.at(index), overlay);
                    valid &= corners[c].at.valid;
                }
                if (valid) {
                    draw_triangle(picture, model, primitive.texture, corners);
                }
            }
        }
    }
}

int course_shot(Disc& disc, const Args& args) {
    const Bytes bytes = read_needed(disc.volume(), args[0]);
    course::CourseModelOptions options = model_opts(args);
    Camera camera;
    camera.perspective = has_word(args, "persp");
    // Perspective adds the sky to whatever the words chose; the top view leaves it to them, since
    // a sky would lie over the road.
    options.sky |= camera.perspective;
    camera.width = width_of(args);
    const scene::Model model = course::build_course_model(bytes, options, "");
    const course::Course course = course::load_course(bytes);
    if (camera.perspective) {
        place_behind_grid(course.road, has_word(args, "back"), camera);
    } else {
        frame_top_view(course.road, camera);
    }
    Picture picture(camera.width, camera.height);
    draw_model(picture, camera, model);
    std::printf("%zu meshes, %zu textures, %dx%d\n", model.meshes.size(), model.textures.size(),
                camera.width, camera.height);
    return save(args[1], video::encode_png(camera.width, camera.height, picture.colours)) ? 0 : 1;
}

const Registration kCommands({
    {"course-shot", "<vol-path> <out.png> [top|persp] [road] [lines] [size=N]",
     "software-render a course preview", 2, course_shot, FileWords::writes({1})},
});

}  // namespace
}  // namespace trov::tool
