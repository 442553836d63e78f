/*
 * Turns one layer of a GLB, or the nodes outside layers, into a scene model. The loader picks the
 * start nodes from the scene's roots, has the textures read, and walks the node trees to add a
 * mesh per mesh node. Moving parts and colour sets follow in steps of their own, so the walk
 * leaves their subtrees out. All steps share one LayerImport, and the model's bounds are computed
 * last.
 */
#include "model/gltf/import/layered/layer_import.h"
#include "core/bytes/format_error.h"
#include "core/text/strings.h"
#include "model/gltf/glb_extensions.h"
#include "model/gltf/import/node_matrix.h"
#include "model/gltf/import/node_visits.h"
#include "model/gltf/json_reading.h"
#include "model/scene/transform.h"

namespace trov {
namespace gltf {
namespace {

using Kind = json::Value::Kind;

// Start nodes have depth 0, so depth 64 is still read and 65 throws; this limits the recursion.
constexpr int kMaxDepth = 64;
constexpr std::string_view kLodPrefix = "LOD ";

bool is_identity(const scene::Matrix& m) {
    return m == scene::kIdentity;
}

/// Walks the node tree below the start nodes into meshes, refusing the node graphs that glTF
/// forbids (see NodeVisits).
class TreeWalk {
public:
    TreeWalk(LayerImport& import, scene::Model& model,
             std::vector<std::vector<GlbSurface>>* surfaces)
        : import_(import),
          model_(model),
          surfaces_(surfaces),
          visits_(import.document()["nodes"].items.size()) {}

    /// `parent` is the layer node the start node belongs to, or -1.
    void visit_start(std::int32_t node, std::int32_t parent) {
        visits_.start(node);
        visit(node, parent, scene::kIdentity, 0, 0);
    }

private:
    void visit(std::int32_t index, std::int32_t parent_index, const scene::Matrix& parent,
               std::int32_t lod, int depth) {
        if (depth > kMaxDepth) {
            throw FormatError("glTF: node hierarchy too deep");
        }
        // This comes before the early return below, so the root of a skipped subtree is recorded
        // as visited too.
        visits_.reach(index, parent_index);
        const json::Value& node = entry(import_.document()["nodes"], index);
        const json::Value& trov = node["extras"]["trov"];
        // Neither this node nor anything below it becomes a mesh here.
        if (flag_of(trov["movingParts"]) || flag_of(trov["colorAnimations"])) {
            return;
        }
        // Under an untransformed parent the node's own matrix is taken as it is, so that the
        // signs of its zeros, and with them the bytes of a file exported again, are kept.
        const scene::Matrix local = node_matrix(node);
        const scene::Matrix world = is_identity(parent) ? local : scene::multiply(parent, local);
        if (node.kind == Kind::object && node.has("mesh")) {
            // A mesh node's name is not searched for the prefix, so a mesh named "LOD 2" keeps the
            // level it inherited.
            add_mesh(node, world, lod);
        } else if (const std::string name = text_of(node["name"]); name.starts_with(kLodPrefix)) {
            // The new level holds for everything below this node: under "LOD 2" meshes get level 2
            // until a deeper group changes it. Siblings are unaffected, as `lod` is a copy.
            lod = leading_int(std::string_view(name).substr(kLodPrefix.size()));
        }
        for (const json::Value& child : node["children"].items) {
            visit(integer_of(child), index, world, lod, depth + 1);
        }
    }

    void add_mesh(const json::Value& node, const scene::Matrix& world, std::int32_t lod) {
        const json::Value& trov = node["extras"]["trov"];
        scene::Mesh mesh;
        mesh.name = text_of(node["name"]);
        // An explicit "lod" in the node's extras takes precedence over the level inherited from
        // the groups above.
        mesh.lod = trov.kind == Kind::object && trov.has("lod") ? integer_of(trov["lod"]) : lod;
        mesh.node = integer_of(trov["node"], -1);
        if (!is_identity(world)) {
            mesh.transform = unturned(world);
        }
        std::vector<GlbSurface>* list = nullptr;
        if (surfaces_) {
            // A list is added even if the mesh yields no surfaces, so lists and mesh nodes stay in
            // step. The pointer is used up before the next list is added, which could move this
            // one.
            list = &surfaces_->emplace_back();
        }
        import_.read_mesh(entry(import_.document()["meshes"], integer_of(node["mesh"])), mesh,
                          model_, nullptr, list);
        model_.meshes.push_back(std::move(mesh));
    }

    LayerImport& import_;
    scene::Model& model_;
    std::vector<std::vector<GlbSurface>>* surfaces_;
    NodeVisits visits_;
};

// These pointers lead into `document` and last only as long as it does. `root_indices` gives the
// same roots in the same order as numbers, which the walk needs.
std::vector<const json::Value*> root_nodes(const json::Value& document) {
    std::vector<const json::Value*> roots;
    const json::Value& scenes = document["scenes"];
    if (entry_count(scenes) == 0) {
        return roots;
    }
    for (const json::Value& item : entry(scenes, integer_of(document["scene"]))["nodes"].items) {
        roots.push_back(&entry(document["nodes"], integer_of(item)));
    }
    return roots;
}

std::vector<std::int32_t> root_indices(const json::Value& document) {
    std::vector<std::int32_t> roots;
    const json::Value& scenes = document["scenes"];
    if (entry_count(scenes) == 0) {
        return roots;
    }
    for (const json::Value& item : entry(scenes, integer_of(document["scene"]))["nodes"].items) {
        roots.push_back(integer_of(item));
    }
    return roots;
}

}  // namespace

scene::Matrix unturned(const scene::Matrix& m) {
    constexpr float kSign[4] = {-1, 1, -1, 1};
    scene::Matrix out{};
    for (std::size_t c = 0; c < 4; ++c) {
        for (std::size_t r = 0; r < 4; ++r) {
            // An element changes sign when exactly one of its row and column is 0 or 2. With the
            // translation in column 3, (5, 2, 3) becomes (-5, 2, -3), while the diagonal stays.
            // Applying the function twice gives the matrix back.
            out[4 * c + r] = m[4 * c + r] * kSign[r] * kSign[c];
        }
    }
    return out;
}

// Looks at direct children only, not deeper. The result points into `document`, or is null when no
// child has the flag.
const json::Value* flagged_child(const json::Value& document, const json::Value& layer_node,
                                 std::string_view flag) {
    for (const json::Value& child : layer_node["children"].items) {
        const json::Value& node = entry(document["nodes"], integer_of(child));
        if (flag_of(node["extras"]["trov"][flag])) {
            return &node;
        }
    }
    return nullptr;
}

}  // namespace gltf

scene::Model load_glb_model(ByteSpan bytes, const std::string& layer, std::uint32_t max_side,
                            std::vector<std::vector<GlbSurface>>* surfaces,
                            zvm1::MovingParts* parts, std::vector<zvm1::ClutSet>* clut_sets,
                            GlbNative* native) {
    const Glb glb = parse_glb(bytes);
    gltf::check_required_extensions(glb);
    const json::Value& document = glb.json;
    std::vector<std::pair<std::int32_t, std::int32_t>> starts;  // node, parent
    const json::Value* layer_node = nullptr;
    for (const std::int32_t r : gltf::root_indices(document)) {
        const json::Value& root = gltf::entry(document["nodes"], r);
        const std::string name = gltf::text_of(root["extras"]["trov"]["layer"]);
        // With no layer asked for, the unnamed roots are start nodes themselves. For a named layer
        // the root's children are, so the layer node's own transform and mesh are not read.
        if (layer.empty() && name.empty()) {
            starts.emplace_back(r, -1);
        } else if (!layer.empty() && name == layer) {
            layer_node = &root;
            for (const json::Value& child : root["children"].items) {
                starts.emplace_back(gltf::integer_of(child), r);
            }
        }
    }
    // An unknown layer is refused before any picture is decoded; an empty name is never an error
    // here.
    if (!layer.empty() && !layer_node) {
        throw FormatError("glTF: no layer \"" + layer + "\"");
    }

    scene::Model model;
    const json::Value& scene = gltf::entry(document["scenes"], gltf::integer_of(document["scene"]));
    model.name =
        gltf::text_of(layer_node ? (*layer_node)["extras"]["trov"]["model"] : scene["name"]);
    gltf::LayerImport import(glb, max_side, native);
    import.read_textures(layer_node, model);
    // `import` holds this same pointer, so the clearing has to come before the walk, during which
    // primitives are read and materials can be recorded.
    if (native) {
        *native = {};
        if (layer_node) {
            native->native = (*layer_node)["extras"]["trov"]["native"];
        }
    }
    gltf::TreeWalk walk(import, model, surfaces);
    for (const auto& [node, parent] : starts) {
        walk.visit_start(node, parent);
    }
    if (layer_node) {
        // This runs even when `parts` is null, since the moving parts then have to become meshes
        // of the model.
        gltf::read_moving_parts(import, *layer_node, gltf::root_nodes(document), model, parts);
        if (clut_sets) {
            gltf::read_colour_sets(import, *layer_node, *clut_sets);
        }
    }
    // The bounds have to wait until here, because posed moving parts may have added meshes after
    // the walk.
    model.compute_bounds();
    return model;
}

}  // namespace trov
