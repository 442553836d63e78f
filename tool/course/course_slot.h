#pragma once

#include <functional>
#include <optional>

#include "model/mesh/zvm1.h"
#include "tool/command.h"

namespace trov::tool {

/// A course file and the ZVM1 model of one of its slots, which views the file: it moves, but a
/// copy would view the original's bytes.
struct CourseSlotModel {
    Bytes file;
    std::optional<zvm1::Zvm1> model;  ///< None when the slot holds no ZVM1 model.

    CourseSlotModel(Bytes bytes) : file(std::move(bytes)) {}
    CourseSlotModel(const CourseSlotModel&) = delete;
    CourseSlotModel(CourseSlotModel&&) = default;
};

/// Reads the course file from the volume; throws when it is missing or damaged.
CourseSlotModel read_slot_model(const Volume& volume, const std::string& path, int slot);

/// Runs every node below the node table's size with the default run, and each packet of each
/// draw's chunk, decoded, in draw order and then packet order.
using PacketVisit = std::function<void(std::uint32_t node, const zvm1::Draw& draw,
                                       const zvm1::Packet& packet, const zvm1::DecodedPacket&)>;
void for_each_drawn_packet(const zvm1::Zvm1& model, const PacketVisit& visit,
                           bool skip_empty_nodes = false);

}  // namespace trov::tool
