#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/mesh/draw.h"
#include "model/mesh/vif.h"
#include "model/scene/scene.h"

namespace trov::zvm1 {

struct Packet {
    static constexpr std::uint32_t kInheritTexture = 0x1FF;
    static constexpr std::uint32_t kNoMaterial = 0x7F;
    static constexpr int kMaterialShift = 9;

    std::uint32_t offset = 0;
    std::uint32_t qwc = 0;  ///< Its size, in 16-byte quadwords.
    std::uint32_t mat = 0;  ///< Texture and material bits.

    /// The texture's number within the draw's set + 1; 0 for none, or kInheritTexture.
    std::uint32_t texture_bits() const { return mat & kInheritTexture; }
    bool names_texture() const { return texture_bits() != 0 && texture_bits() != kInheritTexture; }
    /// The material's number + 1; 0 or kNoMaterial for none.
    std::uint32_t material_bits() const { return mat >> kMaterialShift; }
};

/// Packets that are drawn together.
struct Chunk {
    static constexpr std::uint16_t kPlain = 0;         ///< Untextured colours are taken as stored.
    static constexpr std::uint16_t kEnvironment2 = 2;  ///< Kinds whose reflections have a texture.
    static constexpr std::uint16_t kEnvironment3 = 3;
    static constexpr std::uint16_t kSheen = 4;  ///< A highlight over what lies beneath.
    static constexpr std::uint16_t kBrightLighting = 0x100;  ///< A flag: lighting is doubled.

    std::uint32_t offset = 0;
    std::uint16_t flags = 0;
    std::uint16_t vertex_count = 0;
    std::uint16_t triangle_count = 0;
    std::vector<Packet> packets;

    static std::uint16_t kind_of(std::uint16_t flags_word) { return flags_word & 0x1F; }
    std::uint16_t kind() const { return kind_of(flags); }
};

/// The eighteen words of a material record that are read.
struct Material {
    /// A flag: the material takes the body paint, and its emission is a lamp's.
    static constexpr std::uint32_t kPaint = 1;

    scene::Float4 ambient{};
    scene::Float4 diffuse{};
    scene::Float4 specular{};
    scene::Float4 emission{};
    float shininess = 0;
    std::uint32_t flags = 0;
};
static_assert(sizeof(Material) == 72, "materials are copied from the file as they are");

struct SkinWeights {
    std::array<std::uint8_t, 4> bones{};
    std::array<std::uint32_t, 4> weights{};
};

struct DecodedPacket {
    std::vector<scene::Vertex> vertices;
    std::vector<SkinWeights> skin;  ///< Empty unless the packet is skinned.
    std::vector<std::int32_t> strips;
    ps2::GifTag gif;
    ps2::Prim prim;
    std::vector<scene::Vertex> key1_vertices;  ///< At full morph; empty without a second shape.
    bool has_normals = false;
    bool has_colours = false;
    bool has_uvs = false;
    bool has_env_normals = false;
    bool has_key1 = false;
    std::uint32_t max_colour = 0;     ///< The largest R, G or B as stored.
    bool full_range_colours = false;  ///< They pass 0x80, so they were not widened.
};

/// The matrix stack and the draw list of a node run again and again, which keep their room.
struct RunRoom {
    std::vector<scene::Matrix> stack;
    std::vector<Draw> draws;
};

/// The game's model format, parsed into tables. It views the caller's bytes, which must outlive
/// it. Const calls may run on several threads at once. Every fault is a FormatError.
struct Zvm1 {
    /// Rewrites operand words of node programs as time passes.
    struct Animator {
        static constexpr std::uint16_t kAngle = 1;
        static constexpr std::uint16_t kTurnX = 2;
        static constexpr std::uint16_t kTurnY = 3;
        static constexpr std::uint16_t kTurnZ = 4;
        static constexpr std::uint16_t kFlip = 5;  ///< Steps through the chunks `first` to `end`.
        static constexpr std::uint16_t kWave = 7;  ///< Cycles a morph weight.

        std::uint16_t type = 0;
        float speed = 0;
        std::uint16_t first = 0;
        std::uint16_t end = 0;
        std::uint32_t start = 0;  ///< Float bits.
        std::vector<std::uint32_t> targets;
    };

    ByteSpan data;
    std::vector<std::uint32_t> nodes;                   ///< The offset of each node's program.
    std::vector<std::array<std::uint32_t, 4>> spheres;  ///< Float bits: centre and radius.
    std::vector<Chunk> chunks;
    std::vector<Material> materials;
    std::vector<std::vector<Material>> paint_sets;
    std::vector<std::uint32_t> texture_sets;  ///< The distinct offsets of Tex1 sets.
    /// At least one table from texture slots to indices into `texture_sets`, -1 for none.
    std::vector<std::vector<std::int32_t>> texture_lods;
    std::vector<Animator> animators;
    std::vector<scene::Matrix> skin_matrices;

    static bool is_zvm1(ByteSpan bytes);
    static Zvm1 parse(ByteSpan bytes);

    ByteSpan packet_bytes(const Packet& packet) const;
    /// With `plain`, an untextured packet's colours are taken as stored.
    DecodedPacket decode_packet(const Packet& packet, bool plain) const;
    /// The nodes whose programs hold an animator's target, ascending.
    std::vector<std::uint32_t> animated_nodes() const;
    /// The table of that texture level of detail, or the nearest one.
    const std::vector<std::int32_t>& texture_table(std::int32_t texture_lod) const;

    /// Runs a node's program. It starts from `state`, when given, and leaves its own there.
    std::vector<Draw> run(std::uint32_t node, const RunParams& params,
                          DrawState* state = nullptr) const;
    /// As `run` from the first state, into `room.draws` over what it held.
    void run_in(std::uint32_t node, const RunParams& params, RunRoom& room) const;
    /// The same over the caller's matrix stack (never empty) and draw list.
    void run_at(std::uint32_t node, const RunParams& params, std::vector<scene::Matrix>& stack,
                std::vector<Draw>& draws, int depth, DrawState* state,
                const Branches& branches) const;
};

}  // namespace trov::zvm1
