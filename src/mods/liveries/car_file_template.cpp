// Livery templates of the game's own car model files.

#include <cstdio>
#include <map>

#include "core/bytes/format_error.h"
#include "core/text/strings.h"
#include "disc/mods/pack_files.h"
#include "model/car/car_file.h"
#include "model/car/car_model.h"
#include "model/mesh/zvm1.h"
#include "model/texture/decode/paint.h"
#include "model/texture/decode/texture_set.h"
#include "model/texture/pack/pack.h"
#include "mods/liveries/guide_drawing.h"
#include "mods/liveries/livery_template.h"

namespace trov::race {
namespace {

// build holds the scale to 1 through this. Both sides of a canvas grow by it, so at 8 a 256 by 256
// texture becomes 2048 by 2048, with 64 times the pixels.
constexpr int kLargestScale = 8;

// One triangle of the loaded model: `first` is the place in mesh->indices of the first of its
// three corners. The mesh is borrowed, so the scene::Model in build has to outlive each of these.
struct TriangleRef {
    const scene::Mesh* mesh;
    std::size_t first;
};

// One picture to paint on. `set` and `index` name the first place its pixels were met, while
// `triangles` gathers those of each place that holds the same pixels.
struct Canvas {
    std::uint32_t set = 0;
    std::uint32_t index = 0;
    std::vector<TriangleRef> triangles;
};

/// A decoded texture set, with which of its textures the car's paints recolour.
struct DecodedSet {
    std::vector<scene::Texture> textures;
    // Runs parallel to `textures`: body[j] speaks of textures[j].
    std::vector<bool> body;
};

/// "set<S>_<I>", alone or with "_cut".
std::optional<std::pair<std::uint32_t, std::uint32_t>> set_and_index(const std::string& name) {
    unsigned set = 0;
    unsigned index = 0;
    int used = 0;
    // %n stores how many characters were read and is not counted in the result, so 2 means both
    // numbers were found and `used` is set. For "set3_12_cut" that gives 3, 12 and 7, which leaves
    // "_cut" as the rest.
    if (std::sscanf(name.c_str(), "set%u_%u%n", &set, &index, &used) != 2) {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(name).substr(static_cast<std::size_t>(used));
    if (!rest.empty() && rest != "_cut") {
        return std::nullopt;
    }
    return std::pair{set, index};
}

using TriangleMap = std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<TriangleRef>>;

// Groups the model's triangles by the set and index read from their texture's name, and passes
// over names of another form. The map is ordered, so build meets the places by set, then by index,
// and the canvases come out in the same order each time.
TriangleMap triangles_by_texture(const scene::Model& model) {
    TriangleMap map;
    for (const scene::Mesh& mesh : model.meshes) {
        for (const scene::Primitive& primitive : mesh.primitives) {
            if (primitive.texture < 0 ||
                static_cast<std::size_t>(primitive.texture) >= model.textures.size()) {
                continue;
            }
            const auto place = set_and_index(model.textures[primitive.texture].name);
            if (!place) {
                continue;
            }
            std::vector<TriangleRef>& triangles = map[*place];
            // Counts whole triangles only: with a count of 7, those starting at 0 and 3 are taken
            // and the last index is left over.
            for (std::size_t first = primitive.first;
                 first + 3 <= primitive.first + primitive.count; first += 3) {
                triangles.push_back({&mesh, first});
            }
        }
    }
    return map;
}

// Equal blocks settle the matter at once; the pixels are compared only when the blocks differ.
bool same_pixels(const scene::Texture& a, const scene::Texture& b) {
    return a.texels.block() == b.texels.block() || a.texels.pixels() == b.texels.pixels();
}

// Finds the body textures by trial: the set is decoded again in each other paint, and a texture
// whose pixels differ in at least one of them is marked. With three paints and paint 1 chosen, 0
// and 2 are tried. A set with a single paint marks nothing, which body_fallback makes up for.
DecodedSet decode_set(ByteSpan bytes, int paint) {
    DecodedSet set;
    zvm1::decode_texture_set(bytes, set.textures, "", paint);
    set.body.assign(set.textures.size(), false);
    const std::size_t variants = zvm1::paint_variants(bytes).size();
    for (std::size_t variant = 0; variant < variants; ++variant) {
        if (static_cast<int>(variant) == paint) {
            continue;
        }
        std::vector<scene::Texture> other;
        zvm1::decode_texture_set(bytes, other, "", static_cast<int>(variant));
        // Another paint may decode to fewer or more textures, so only the places both lists have
        // are compared.
        for (std::size_t j = 0; j < set.textures.size() && j < other.size(); ++j) {
            if (!same_pixels(set.textures[j], other[j])) {
                set.body[j] = true;
            }
        }
    }
    return set;
}

std::vector<GuideTriangle> guide_triangles(const std::vector<TriangleRef>& refs, float w, float h) {
    std::vector<GuideTriangle> triangles;
    for (const TriangleRef& ref : refs) {
        GuideTriangle triangle;
        for (int corner = 0; corner < 3; ++corner) {
            const scene::Vertex& vertex = ref.mesh->vertices.at(
                ref.mesh->indices.at(ref.first + static_cast<std::size_t>(corner)));
            // Texture coordinates are fractions of the picture: u 0.25 on a canvas 1024 wide lands
            // at x 256.
            triangle.x[corner] = vertex.uv[0] * w;
            triangle.y[corner] = vertex.uv[1] * h;
            // The corner normals are summed and not averaged, as the guide colour depends only on
            // which component is largest and on its sign.
            triangle.nx += vertex.normal[0];
            triangle.ny += vertex.normal[1];
            triangle.nz += vertex.normal[2];
        }
        triangles.push_back(triangle);
    }
    return triangles;
}

LiveryTemplate::Picture canvas_picture(const scene::Texture& texture, std::uint32_t scale,
                                       bool body, const std::string& name) {
    LiveryTemplate::Picture canvas{name, texture.width * scale, texture.height * scale, {}, body};
    const std::vector<std::uint32_t>& source = texture.texels.pixels();
    // Widened before multiplying, so that the product is not worked out in 32 bits.
    canvas.pixels.resize(std::size_t{canvas.width} * canvas.height);
    for (std::uint32_t y = 0; y < canvas.height; ++y) {
        for (std::uint32_t x = 0; x < canvas.width; ++x) {
            // Each texel becomes a square of scale by scale pixels, with no blending. At scale 4
            // on a texture 256 wide, x 6 and y 9 read texel 2 * 256 + 1 = 513.
            const std::uint32_t texel = source[std::size_t{y / scale} * texture.width + x / scale];
            // Alpha is set to full whatever the texture holds, so the canvas shows all of its
            // colours.
            canvas.pixels[std::size_t{y} * canvas.width + x] = texel | 0xFF000000u;
        }
    }
    return canvas;
}

/// When the paints recolour none of the canvases, every one is taken as the body.
void body_fallback(LiveryTemplate& livery) {
    for (const LiveryTemplate::Picture& canvas : livery.canvases) {
        if (canvas.body) {
            return;
        }
    }
    for (LiveryTemplate::Picture& canvas : livery.canvases) {
        canvas.body = true;
        // The name's prefix has to agree with the flag. Both prefixes are five characters long, so
        // the rest of the name stays in place.
        if (canvas.name.starts_with("part-")) {
            canvas.name.replace(0, 5, "body-");
        }
    }
    for (LiveryTemplate::Picture& guide : livery.guides) {
        guide.body = true;
    }
}

// Loads the model in the chosen paint, gathers its triangles by texture, merges places with equal
// pixels into one canvas, then makes a picture and a guide for each canvas. Both lists are filled
// in step, so a canvas and its guide share an index.
LiveryTemplate build(ByteSpan bytes, const std::string& label, int paint, int scale) {
    // Clamped while still signed: -3 becomes 1, where a direct cast would make it huge. 20 becomes
    // 8.
    const auto s = static_cast<std::uint32_t>(std::clamp(scale, 1, kLargestScale));
    const CarFile file = CarFile::parse(bytes);
    const zvm1::Zvm1 zvm1 = zvm1::Zvm1::parse(file.model);
    CarModelOptions options;
    options.paint = paint;
    const scene::Model model = load_car_model(bytes, options, label);
    const TriangleMap map = triangles_by_texture(model);
    if (map.empty()) {
        throw FormatError(label + ": no textured triangles at full detail");
    }
    std::map<std::uint32_t, DecodedSet> sets;
    std::vector<std::pair<std::uint64_t, Canvas>> canvases;
    for (const auto& [place, triangles] : map) {
        const auto [set, index] = place;
        if (set >= zvm1.texture_sets.size()) {
            continue;
        }
        // decode_set goes through all the paints, so each set is decoded once and kept for its
        // other textures.
        if (!sets.contains(set)) {
            // An offset past the end of the model is held to its size, which gives an empty span.
            const ByteSpan set_bytes = file.model.subspan(
                std::min<std::size_t>(zvm1.texture_sets[set], file.model.size()));
            sets.emplace(set, decode_set(set_bytes, paint));
        }
        const DecodedSet& decoded = sets.at(set);
        if (index >= decoded.textures.size()) {
            continue;
        }
        const scene::Texture& texture = decoded.textures[index];
        // The key comes from the size and the pixels, so copies of a texture share one canvas. If
        // set0_1 and set2_0 are alike, one canvas named after set0_1 carries the triangles of
        // both.
        const std::uint64_t key =
            texture_pack::key_of(texture.width, texture.height, texture.texels.pixels().data());
        auto found = std::ranges::find(canvases, key, &std::pair<std::uint64_t, Canvas>::first);
        if (found == canvases.end()) {
            canvases.push_back({key, Canvas{set, index, {}}});
            // push_back may move the elements, so the iterator is taken afresh.
            found = canvases.end() - 1;
        }
        found->second.triangles.insert(found->second.triangles.end(), triangles.begin(),
                                       triangles.end());
    }
    LiveryTemplate livery;
    for (const auto& [key, canvas] : canvases) {
        const DecodedSet& decoded = sets.at(canvas.set);
        const scene::Texture& texture = decoded.textures[canvas.index];
        const bool body = decoded.body[canvas.index];
        std::string name = strprintf("%s-set%u-%u-%s.png", body ? "body" : "part", canvas.set,
                                     canvas.index, texture_pack::key_name(key).c_str());
        // The min only ever shortens: a bare resize to 95 would pad a shorter name with null
        // characters.
        name.resize(std::min<std::size_t>(name.size(), 95));
        livery.canvases.push_back(canvas_picture(texture, s, body, name));
        const LiveryTemplate::Picture& made = livery.canvases.back();
        // The guide takes the canvas's size, so the two lie exactly over each other, and starts
        // fully transparent, so that pixels outside the triangles stay clear.
        LiveryTemplate::Picture guide{strprintf("guide-set%u-%u.png", canvas.set, canvas.index),
                                      made.width, made.height,
                                      std::vector<std::uint32_t>(made.pixels.size(), 0), body};
        draw_guide(guide, guide_triangles(canvas.triangles, static_cast<float>(made.width),
                                          static_cast<float>(made.height)));
        livery.guides.push_back(std::move(guide));
    }
    body_fallback(livery);
    body_first(livery);
    livery.ini = template_ini(label, paint);
    return livery;
}

}  // namespace

// Gives nullopt for bytes that are not a car file and for a FormatError raised while building.
// `error` may be null, and is left untouched on success.
std::optional<LiveryTemplate> make_livery_template(ByteSpan car_file, const std::string& label,
                                                   int paint, int scale, std::string* error) {
    if (!CarFile::is_car(car_file)) {
        if (error) {
            *error = "not a car file";
        }
        return std::nullopt;
    }
    // A damaged file's fault is this car's, and says why in the same way.
    try {
        return build(car_file, label, paint, scale);
    } catch (const FormatError& fault) {
        if (error) {
            *error = fault.what();
        }
        return std::nullopt;
    }
}

}  // namespace trov::race
