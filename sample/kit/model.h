#pragma once

#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/mesh/zvm1.h"
#include "model/mesh/zvm1_source.h"
#include "sample/kit/node_program.h"
#include "sample/kit/shape.h"

namespace trov::sample {

/// A packet's shading follows from which arrays it carries.
enum class Shading {
    unlit,        ///< Vertex colours.
    lit,          ///< Normals and a material.
    environment,  ///< A reflection: normals in place of texture coordinates, and vertex colours.
};

/// For `Surface::texture`: the first texture of the slot that the model's loader names.
constexpr int kInheritedTexture = zvm1::Packet::kInheritTexture - 1;

struct Surface {
    int texture = -1;   ///< Its index in the set that the node uses; -1 for none.
    int material = -1;  ///< From `Model::add_material`; -1 for the default.
    Shading shading = Shading::unlit;
    bool blended = false;
};

struct Piece {
    Shape shape;
    Surface surface{};
    Shape morphed{};  ///< The same strips at full morph; empty for a piece that does not morph.
};

/// Collects a ZVM1 model; each `add` returns the number by which other things name the addition.
class Model {
public:
    /// A chunk kind with no special treatment.
    static constexpr std::uint16_t kOrdinaryChunk = 1;

    int add_material(const zvm1::Material& material);
    /// Puts a Tex1 set in the next texture slot. Nodes start out using slot 0.
    int add_textures(Bytes set);
    /// A further level of detail of the textures, which reads `set` in place of one slot's own.
    /// Call it once every slot is there: each level has an entry for each slot.
    void add_texture_lod(int slot, Bytes set);
    /// Pieces that are drawn together, of up to 65,535 vertices in all.
    int add_chunk(const std::vector<Piece>& pieces, std::uint16_t flags = kOrdinaryChunk);
    int add_node(const NodeProgram& program);
    /// A node that just draws these pieces, as a chunk of their own.
    int add_plain_node(const std::vector<Piece>& pieces);

    Bytes write() const;

    zvm1::Source source;
};

}  // namespace trov::sample
