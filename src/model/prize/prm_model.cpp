/*
 * Turns the ZVM1 model inside a prize scene into a scene model, one node at a time, and gives its
 * reflections their texture coordinates. Both loaders take the same path through PrmFile::parse()
 * and the ZVM1 decoder.
 */
#include "model/prize/prm_model.h"

#include "model/builder/build_model.h"
#include "model/prize/prm.h"
#include "model/scene/transform.h"

namespace trov::prm {
namespace {

constexpr std::int32_t kPrizeNode = 0;
constexpr std::int32_t kShadowNode = 1;

}  // namespace

scene::Model load_prm_model(ByteSpan bytes, const zvm1::Options& options, std::string name) {
    zvm1::Options own = options;
    own.alpha_masks = true;
    // A negative node counts as not chosen, so a caller cannot ask for all nodes this way.
    own.only_node = options.only_node < 0 ? kPrizeNode : options.only_node;
    return zvm1::decode_zvm1(PrmFile::parse(bytes).model, own, std::move(name));
}

scene::Model load_prm_shadow(ByteSpan bytes, std::string name) {
    return load_prm_model(bytes, {.only_node = kShadowNode}, std::move(name));
}

void apply_sphere_map(scene::Model& model, const scene::Matrix& m) {
    for (scene::Mesh& mesh : model.meshes) {
        for (const scene::Primitive& primitive : mesh.primitives) {
            if (!primitive.has(scene::kEnvironmentMap) || primitive.texture < 0) {
                continue;
            }
            for (const auto index :
                 std::span(mesh.indices).subspan(primitive.first, primitive.count)) {
                scene::Vertex& vertex = mesh.vertices[index];
                const scene::Float3 normal = scene::transformed(vertex, m).normal;
                // Maps -1..1 to 0..1 with v flipped: a normal of (0, 1, 0) gives (0.5, 0).
                vertex.uv = {0.5f + 0.5f * normal[0], 0.5f - 0.5f * normal[1]};
            }
        }
    }
}

}  // namespace trov::prm
