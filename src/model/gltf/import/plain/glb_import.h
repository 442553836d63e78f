#pragma once

// Plain models from binary glTF made in any 3D tool: mod car bodies, glTF wheel rims and the
// checks of received packages. Every node transform is baked into the vertices and every
// triangle lands in one mesh, "body"; texture 0 is always a 1 x 1 white texture, followed by one
// texture per picture used. A second mesh, "body_env", holds the reflection layer when one was
// asked for. Materials that carry our own render state keep it.
//
// Each call works on its own locals and may run on any thread.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "core/bytes/format_error.h"
#include "model/scene/scene.h"

namespace trov {

namespace texture_pack {
class Pack;
}

using Rgb = std::array<float, 3>;

struct GlbOptions {
    /// Replaces the red, green and blue of every painted material's base colour.
    std::optional<Rgb> body_colour;
    /// Adds "body_env" for painted, glass and chrome parts, unless the file has reflections.
    bool environment_layer = false;
    std::uint32_t max_side = 8192;  ///< The largest picture side accepted.
    /// A livery to paint over the parts whose textures it has pictures for; may be null.
    const texture_pack::Pack* livery_pack = nullptr;
    std::optional<Rgb> livery_colour;  ///< The paint under the livery.
    /// Which root nodes are read: empty reads unlayered nodes and the "scenery" layer.
    std::string layer;
    /// The most vertices the model may gather, checked before each primitive is read, so a file
    /// whose nodes all show one large mesh cannot ask for unbounded memory. Its triangles may
    /// number at most twice as many.
    std::size_t max_vertices = std::numeric_limits<std::size_t>::max();
};

/// Thrown by `load_glb` when the model would pass `GlbOptions::max_vertices`.
class GlbTooLarge : public FormatError {
public:
    using FormatError::FormatError;
};

/// What a material's name says the part is.
enum class PartKind : std::int32_t { other, painted, glass, chrome, tail_lamp, head_lamp };

/// One imported primitive, as the livery code needs it.
struct LiveryPart {
    std::size_t primitive = 0;  ///< In the "body" mesh.
    std::uint32_t first_vertex = 0;
    std::uint32_t vertex_count = 0;
    PartKind kind = PartKind::other;
    std::string material_name;
    Rgb colour{};          ///< The material's own base colour.
    Rgb applied_colour{};  ///< What was multiplied into the vertices.
    bool has_uv = false;
    /// Per vertex, its colour without the material's: COLOR_0 (1 where missing) and final alpha.
    std::vector<std::uint32_t> vertex_colours;
};

/// Throws FormatError "glTF: ..." (or the picture decoder's "PNG: ...", or GlbTooLarge) and
/// returns nothing partial.
scene::Model load_glb(ByteSpan bytes, const GlbOptions& options, const std::string& name);

namespace gltf {

/// The import itself; `parts`, when given, receives one record per imported primitive, and only
/// then is a livery applied.
scene::Model load(ByteSpan bytes, const GlbOptions& options, const std::string& name,
                  std::vector<LiveryPart>* parts);

}  // namespace gltf
}  // namespace trov
