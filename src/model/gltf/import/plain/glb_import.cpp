/*
 * Parses the GLB, picks the root nodes whose layer is wanted and walks each tree depth first,
 * multiplying matrices down from parent to child. The meshes it reaches go, primitive by
 * primitive, to one MeshImport, which appends to two local meshes and to the model's textures.
 * After the walk a livery is painted if there is both a pack and a list of part records, then the
 * meshes move into the model and the bounds are computed. The white texture has to be pushed
 * before the walk, because index 0 stands for "untextured" everywhere else.
 */
#include "model/gltf/import/plain/glb_import.h"

#include "core/bytes/format_error.h"
#include "model/gltf/glb.h"
#include "model/gltf/glb_extensions.h"
#include "model/gltf/import/node_matrix.h"
#include "model/gltf/import/node_visits.h"
#include "model/gltf/import/plain/glb_livery.h"
#include "model/gltf/import/plain/primitive_import.h"
#include "model/gltf/json_reading.h"
#include "model/scene/transform.h"

namespace trov {
namespace gltf {
namespace {

using Kind = json::Value::Kind;

// Roots have depth 0, so a chain of 65 nodes passes and the 66th is refused. This bounds the
// recursion of visit.
constexpr int kMaxDepth = 64;

scene::Texture white_texture() {
    scene::Texture white;
    white.name = "white";
    white.width = 1;
    white.height = 1;
    // All channels are full, so tinting this texel with a paint colour gives that colour itself.
    white.texels = scene::Texels({0xFFFFFFFFu});
    return white;
}

// Looks at the materials as listed, whether or not a node that is read uses them. One hit is
// enough to keep add_primitive from building reflection copies for the whole file.
bool has_reflections(const json::Value& document) {
    const json::Value& materials = document["materials"];
    for (std::size_t m = 0; m < (materials.kind == Kind::array ? materials.items.size() : 0); ++m) {
        const json::Value& flags = materials.items[m]["extras"]["trov"]["flags"];
        for (std::size_t f = 0; f < (flags.kind == Kind::array ? flags.items.size() : 0); ++f) {
            if (text_of(flags.items[f]) == "environmentMap") {
                return true;
            }
        }
    }
    return false;
}

// Tested on roots only: children come along with their root whatever layer they name. With nothing
// wanted, a root in layer "night" is left out; with "night" wanted, unlayered roots are left out.
bool passes_layer(const json::Value& node, const std::string& wanted) {
    const std::string layer = text_of(node["extras"]["trov"]["layer"]);
    return wanted.empty() ? layer.empty() || layer == "scenery" : layer == wanted;
}

// All three factors must be the number 0, so a scale of 0, 0, 1 does not count, nor does a missing
// or malformed one.
bool zero_scale(const json::Value& node) {
    const json::Value& scale = node["scale"];
    if (scale.kind != Kind::array || scale.items.size() != 3) {
        return false;
    }
    for (const json::Value& s : scale.items) {
        if (s.kind != Kind::number || s.number != 0) {
            return false;
        }
    }
    return true;
}

/// Walks one root's tree, refusing the node graphs that glTF forbids (see NodeVisits).
class NodeWalk {
public:
    explicit NodeWalk(MeshImport& import)
        : import_(import), nodes_(import.glb.json["nodes"]), visits_(nodes_.items.size()) {}

    void visit_root(int root) {
        visits_.start(root);
        visit(root, -1, scene::kIdentity, 0);
    }

private:
    void visit(int index, int parent_index, const scene::Matrix& parent, int depth) {
        if (depth > kMaxDepth) {
            throw FormatError("glTF: node hierarchy too deep");
        }
        const json::Value& node = entry(nodes_, index);
        visits_.reach(index, parent_index);
        // Returning here drops the whole subtree, not just this node's mesh. The node has already
        // been reported to visits_ by then.
        if (flag_of(node["extras"]["trov"]["colorAnimations"]) || zero_scale(node)) {
            return;
        }
        // The parent stands on the left, so a vertex is placed by the node's own matrix first and
        // by its ancestors' after that.
        const scene::Matrix world = scene::multiply(parent, node_matrix(node));
        if (node.has("mesh")) {
            add_mesh(entry(import_.glb.json["meshes"], integer_of(node["mesh"])), world);
        }
        const json::Value& children = node["children"];
        for (std::size_t c = 0; c < (children.kind == Kind::array ? children.items.size() : 0);
             ++c) {
            visit(integer_of(children.items[c]), index, world, depth + 1);
        }
    }

    void add_mesh(const json::Value& mesh, const scene::Matrix& world) {
        const json::Value& primitives = mesh["primitives"];
        for (std::size_t p = 0; p < (primitives.kind == Kind::array ? primitives.items.size() : 0);
             ++p) {
            import_.add_primitive(primitives.items[p], world);
        }
    }

    MeshImport& import_;
    const json::Value& nodes_;
    NodeVisits visits_;
};

/// The scene's roots, or every node when the file has no scenes.
std::vector<int> roots_of(const json::Value& document) {
    std::vector<int> roots;
    const json::Value& scenes = document["scenes"];
    if (entry_count(scenes) > 0) {
        // A scene without a node list gives no roots, and load then ends with "no triangles".
        const json::Value& list = entry(scenes, integer_of(document["scene"]))["nodes"];
        for (std::size_t i = 0; i < (list.kind == Kind::array ? list.items.size() : 0); ++i) {
            roots.push_back(integer_of(list.items[i]));
        }
        return roots;
    }
    for (std::size_t i = 0; i < document["nodes"].items.size(); ++i) {
        roots.push_back(static_cast<int>(i));
    }
    return roots;
}

scene::Mesh named_mesh(const char* name) {
    scene::Mesh mesh;
    mesh.name = name;
    return mesh;
}

}  // namespace

scene::Model load(ByteSpan bytes, const GlbOptions& options, const std::string& name,
                  std::vector<LiveryPart>* parts) {
    const Glb glb = parse_glb(bytes);
    check_required_extensions(glb);
    scene::Model model;
    model.name = name;
    model.textures.push_back(white_texture());
    scene::Mesh body = named_mesh("body");
    scene::Mesh env = named_mesh("body_env");
    MeshImport import{glb, options, model, body, env, has_reflections(glb.json), parts, {}};

    NodeWalk walk(import);
    for (const int root : roots_of(glb.json)) {
        if (passes_layer(entry(glb.json["nodes"], root), options.layer)) {
            walk.visit_root(root);
        }
    }
    // Testing the body alone is enough, since env only receives copies of triangles the body
    // already holds.
    if (body.indices.empty()) {
        throw FormatError("glTF: no triangles");
    }
    if (options.livery_pack && parts) {
        apply_livery_pack(model, body, *parts, options);
    }
    // The body goes in first: glb_livery_textures takes the front mesh to be the one its part
    // records index.
    model.meshes.push_back(std::move(body));
    if (!env.indices.empty()) {
        model.meshes.push_back(std::move(env));
    }
    model.compute_bounds();
    return model;
}

}  // namespace gltf

scene::Model load_glb(ByteSpan bytes, const GlbOptions& options, const std::string& name) {
    if (!options.livery_pack) {
        return gltf::load(bytes, options, name, nullptr);
    }
    std::vector<LiveryPart> parts;
    return gltf::load(bytes, options, name, &parts);
}

}  // namespace trov
