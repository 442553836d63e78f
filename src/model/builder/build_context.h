#pragma once

#include "core/bytes/budget.h"
#include "model/builder/build_cache.h"
#include "model/builder/options.h"
#include "model/mesh/zvm1_layout.h"

namespace trov::zvm1 {

/// What every step of one model build works with.
struct BuildContext {
    const Zvm1& model;
    const Options& options;
    BuildCache& packet_cache;
    /// Any number of draws can name one chunk, so a small model could ask for gigabytes.
    Budget budget{2 * kParseLimit, kModelTooLarge};

    const DecodedPacket& decode(const Chunk& chunk, const Packet& packet) {
        const DecodedPacket& decoded =
            packet_cache.packet(model, packet, chunk.kind() == Chunk::kPlain);
        budget.spend(sizeof(scene::Primitive) +
                     2 * decoded.vertices.size() * sizeof(scene::Vertex));
        return decoded;
    }
};

}  // namespace trov::zvm1
