/*
 * Rebuilds a layer's animated parts from its extras and from the node tree under its "movingParts"
 * child. That tree has three levels: nodes, their draws, and the draws' pieces, whose meshes go
 * through LayerImport. Animators are read first because draws are checked against their number,
 * and speeds are corrected last because that needs the node-to-animator map the draws fill. The
 * result goes to the caller's MovingParts or, without one, into the model as ordinary meshes.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/bytes/format_error.h"
#include "model/gltf/import/layered/layer_import.h"
#include "model/gltf/import/node_matrix.h"
#include "model/gltf/json_reading.h"

namespace trov::gltf {
namespace {

using Animator = zvm1::MovingParts::Animator;
using Kinds = zvm1::Zvm1::Animator;

// The limit for a single draw, checked before its pieces are allocated.
constexpr std::int32_t kMaxPieces = 65536;
/// All draws of a layer together; a file that asks for more is refused rather than allocated.
constexpr std::int64_t kMaxLayerPieces = 1 << 20;
// The reference length is capped here, however slowly an animator runs.
constexpr float kMaxSeconds = 60;
/// Keys that end this close to the exported length (a frame at 48 Hz and a thousandth of it)
/// leave the speed as it was.
constexpr float kSpanSlack = 0.020833334f;
constexpr float kSpanShare = 0.001f;

Animator animator_of(const json::Value& e) {
    Animator a;
    a.type = static_cast<std::uint16_t>(integer_of(e["type"]));
    a.speed = float_of(e["speed"]);
    a.start = float_of(e["start"]);
    a.first = static_cast<std::uint16_t>(integer_of(e["first"]));
    a.end = static_cast<std::uint16_t>(integer_of(e["end"]));
    return a;
}

// Seconds for one full cycle, whatever the direction, or 0 when the animator has none. An angle
// type at speed 90 takes 360 / 90 = 4 s, a wave at 0.5 takes 2 s, and a flip from 2 to 10 at speed
// 4 takes 8 / 4 = 2 s.
float period_of(const Animator& a) {
    if (a.speed == 0 || std::isnan(a.speed)) {
        return 0;
    }
    const float s = std::abs(a.speed);
    // The range test relies on the angle types having consecutive values from kAngle to kTurnZ.
    if (a.type >= Kinds::kAngle && a.type <= Kinds::kTurnZ) {
        return 360 / s;
    }
    if (a.type == Kinds::kWave) {
        return 1 / s;
    }
    // An empty or reversed flip range has no length to divide, so it falls through to 0.
    if (a.type == Kinds::kFlip && a.first < a.end) {
        return static_cast<float>(a.end - a.first) / s;
    }
    return 0;
}

/// The exported animation length, recomputed from every layer's animators.
float reference_length(const std::vector<const json::Value*>& roots) {
    float longest = 0;
    for (const json::Value* root : roots) {
        for (const json::Value& e : (*root)["extras"]["trov"]["animators"].items) {
            longest = std::max(longest, period_of(animator_of(e)));
        }
    }
    return std::min(longest, kMaxSeconds);
}

// Serves a single read: the used nodes, the piece total and the node-to-animator map build up over
// the whole layer and are not cleared.
class MovingPartsImport {
public:
    MovingPartsImport(LayerImport& import, scene::Model& model)
        : import_(import), model_(model), nodes_(import.document()["nodes"]) {}

    zvm1::MovingParts read(const json::Value& layer_node,
                           const std::vector<const json::Value*>& roots) {
        zvm1::MovingParts parts;
        for (const json::Value& e : layer_node["extras"]["trov"]["animators"].items) {
            parts.animators.push_back(finite_checked(animator_of(e)));
        }
        animator_count_ = parts.animators.size();
        const json::Value* moving = flagged_child(import_.document(), layer_node, "movingParts");
        if (moving) {
            for (const json::Value& child : (*moving)["children"].items) {
                parts.nodes.push_back(read_node(integer_of(child)));
            }
        }
        // The length is taken over all layers' roots, not just this one, since the keys are
        // measured against one common length.
        correct_speeds(parts, reference_length(roots));
        parts.reset();
        return parts;
    }

private:
    /// A wave whose start or speed is not finite could never be brought into its range.
    static Animator finite_checked(const Animator& a) {
        if (a.type == Kinds::kWave && (!std::isfinite(a.start) || !std::isfinite(a.speed))) {
            throw FormatError("glTF: bad moving part");
        }
        return a;
    }

    // Fetches a node and marks it as used. A node may appear once in the whole tree, as a node,
    // draw or piece; a second use throws, which also stops a child list that leads back to a
    // parent.
    const json::Value& use(std::int32_t index) {
        if (!used_.insert(index).second) {
            throw FormatError("glTF: bad moving part");
        }
        return entry(nodes_, index);
    }

    zvm1::MovingParts::Node read_node(std::int32_t index) {
        const json::Value& v = use(index);
        zvm1::MovingParts::Node node;
        node.node = integer_of(v["extras"]["trov"]["node"]);
        node.lod = integer_of(v["extras"]["trov"]["lod"]);
        for (const json::Value& child : v["children"].items) {
            node.draws.push_back(read_draw(integer_of(child)));
        }
        return node;
    }

    zvm1::MovingParts::Draw read_draw(std::int32_t index) {
        const json::Value& r = use(index);
        const json::Value& x = r["extras"]["trov"]["draw"];
        zvm1::MovingParts::Draw draw;
        // -1 means the draw has no animator. An index at or past the animator count throws, so
        // later code may use it unchecked.
        draw.animator = integer_of(x["animator"], -1);
        if (draw.animator >= 0 && static_cast<std::size_t>(draw.animator) >= animator_count_) {
            throw FormatError("glTF: a moving part's animator is missing");
        }
        draw.placed = flag_of(x["placed"]) ? 1 : 0;
        const bool transformed =
            r.has("matrix") || r.has("translation") || r.has("rotation") || r.has("scale");
        // A transform is read only for a placed draw whose node really has one; otherwise the
        // Draw's own default stays.
        if (draw.placed && transformed) {
            draw.transform = unturned(node_matrix(r));
        }
        draw.morph = float_of(x["morph"]);
        draw.base = integer_of(x["base"]);
        const std::int32_t n = integer_of(x["pieces"]);
        // The 64-bit total is raised and checked before resize, so a small file cannot ask for a
        // huge allocation. A negative count throws at once and so cannot lower the total for later
        // draws.
        total_pieces_ += n;
        if (n < 0 || n > kMaxPieces || total_pieces_ > kMaxLayerPieces) {
            throw FormatError("glTF: bad moving part");
        }
        draw.pieces.resize(static_cast<std::size_t>(n));
        // The draw's own node holds piece 0, while each child names its piece number in its
        // extras.
        read_piece(r, 0, draw);
        for (const json::Value& child : r["children"].items) {
            const std::int32_t c = integer_of(child);
            const json::Value& piece = use(c);
            read_piece(piece, integer_of(piece["extras"]["trov"]["piece"]), draw);
            if (draw.animator >= 0) {
                // Remembers whose keys this child's animation channels are, for key_spans.
                animator_of_node_[c] = draw.animator;
            }
        }
        return draw;
    }

    // Fills piece p from the node's mesh. A node without a mesh, or with a number outside the
    // draw, is passed over and the piece stays as resize made it. If two nodes name the same
    // piece, the later one replaces it.
    void read_piece(const json::Value& node, std::int32_t p, zvm1::MovingParts::Draw& draw) {
        if (!node.has("mesh") || p < 0 || static_cast<std::size_t>(p) >= draw.pieces.size()) {
            return;
        }
        // A fresh mesh for every piece makes its indices start at 0, and key ends up with one
        // vertex for each in mesh.vertices. Textures met on the way still go into the shared
        // model.
        scene::Mesh mesh;
        std::vector<scene::Vertex> key;
        import_.read_mesh(entry(import_.document()["meshes"], integer_of(node["mesh"])), mesh,
                          model_, &key, nullptr);
        zvm1::MovingParts::Piece& piece = draw.pieces[static_cast<std::size_t>(p)];
        piece.vertices = std::move(mesh.vertices);
        piece.morph_vertices = std::move(key);
        piece.indices = std::move(mesh.indices);
        piece.primitives = std::move(mesh.primitives);
    }

    /// An editor that stretched an animation slowed the animators that its keys belong to.
    void correct_speeds(zvm1::MovingParts& parts, float length) const {
        // Written as a negation so that NaN returns here too. A length of 0 means no animator has
        // a period to compare with.
        if (!(length > 0)) {
            return;
        }
        for (const auto& [animator, span] : key_spans()) {
            // For a length of 4 s the slack is 0.004 + 0.0208, about 0.025 s: keys ending at 4.02
            // s change nothing. Keys ending at 8 s scale the speed by 4 / 8, so 90 becomes 45 and
            // a turn takes 8 s.
            const float slack = std::fma(length, kSpanShare, kSpanSlack);
            if (span > 0 && std::abs(span - length) > slack) {
                Animator& a = parts.animators[static_cast<std::size_t>(animator)];
                a.speed = (length / span) * a.speed;
            }
        }
    }

    // Finds the latest key time for each animator. It reads the "max" of the sampler's input
    // accessor, which holds the key times, so the keys themselves need not be read. Channels on
    // nodes without an animator are ignored.
    std::map<std::int32_t, float> key_spans() const {
        std::map<std::int32_t, float> spans;
        const json::Value& document = import_.document();
        for (const json::Value& animation : document["animations"].items) {
            for (const json::Value& channel : animation["channels"].items) {
                const auto owner =
                    animator_of_node_.find(integer_of(channel["target"]["node"], -1));
                if (owner == animator_of_node_.end()) {
                    continue;
                }
                const json::Value& sampler =
                    entry(animation["samplers"], integer_of(channel["sampler"], -1));
                const json::Value& input =
                    entry(document["accessors"], integer_of(sampler["input"], -1));
                if (entry_count(input["max"]) > 0) {
                    // A new entry starts at 0, and the longest channel wins where several belong
                    // to one animator.
                    float& span = spans[owner->second];
                    span = std::max(span, float_of(input["max"][0]));
                }
            }
        }
        return spans;
    }

    LayerImport& import_;
    scene::Model& model_;
    const json::Value& nodes_;
    std::size_t animator_count_ = 0;
    std::int64_t total_pieces_ = 0;
    std::set<std::int32_t> used_;
    // From glTF node index to animator index, for the child pieces of animated draws.
    std::map<std::int32_t, std::int32_t> animator_of_node_;
};

}  // namespace

// A layer without animators returns early and leaves both the model's meshes and *parts untouched.
void read_moving_parts(LayerImport& import, const json::Value& layer_node,
                       const std::vector<const json::Value*>& roots, scene::Model& model,
                       zvm1::MovingParts* parts) {
    if (entry_count(layer_node["extras"]["trov"]["animators"]) == 0) {
        return;
    }
    zvm1::MovingParts read = MovingPartsImport(import, model).read(layer_node, roots);
    if (parts) {
        *parts = std::move(read);
        return;
    }
    // With no MovingParts to fill, the parts are kept as ordinary meshes of the model.
    for (scene::Mesh& mesh : read.meshes()) {
        model.meshes.push_back(std::move(mesh));
    }
}

}  // namespace trov::gltf
