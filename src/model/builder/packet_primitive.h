#pragma once

// The render state that a packet gets from its draw, its chunk and the build's options.

#include "model/builder/model_textures.h"

namespace trov::zvm1 {

/// What a draw's frame-buffer mask leaves of it.
enum class Pass { normal, depth_only, frame_alpha };

/// One packet of one draw.
struct PacketDraw {
    const Draw& draw;
    const Chunk& chunk;
    const Packet& packet;
    const DecodedPacket& decoded;
    Pass pass = Pass::normal;

    bool blends(std::uint8_t selection) const {
        return decoded.prim.abe && draw.alpha == selection;
    }

    bool is_environment() const { return decoded.has_env_normals; }

    /// Whether its vertices take their alpha from what the other draws of the list wrote.
    bool uses_destination_alpha(const Options& options) const {
        return options.destination_alpha &&
               (chunk.kind() == Chunk::kSheen || blends(kBlendAddByDestination));
    }

    /// Whether they take it from what the earlier draws were recorded as writing.
    bool uses_recorded_alpha(const Options& options) const {
        return options.resolve_passes && !is_environment() && blends(kBlendAddByDestination);
    }
};

/// Fog, blending, environment colours and lighting.
scene::Primitive basic_primitive(const PacketDraw& source, const BuildContext& context);

/// Sets the texture, and an environment texture's parameters. False when the packet's texture is
/// in a format that we do not read, so that it cannot be drawn.
bool choose_texture(scene::Primitive& primitive, const PacketDraw& source,
                    const BuildContext& context, ModelTextures& textures);

bool takes_paint(const PacketDraw& source, const Zvm1& model);

/// Depth writes, culling, and the flags of the passes that use or keep the frame's alpha.
void finish_flags(scene::Primitive& primitive, const PacketDraw& source, const Options& options);

}  // namespace trov::zvm1
