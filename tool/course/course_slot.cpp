/*
 * Loads the model in one slot of a course file, and walks a model's nodes down to their decoded
 * packets for a visitor.
 */
#include "tool/course/course_slot.h"

#include "course/course_file.h"

namespace trov::tool {

CourseSlotModel read_slot_model(const Volume& volume, const std::string& path, int slot) {
    CourseSlotModel out(read_needed(volume, path));
    // Parses the bytes already stored in the result, because the model goes on viewing them after
    // the return.
    const course::CourseFile file = course::CourseFile::parse(out.file);
    const ByteSpan section = file.section(out.file, slot);
    if (zvm1::Zvm1::is_zvm1(section)) {
        out.model = zvm1::Zvm1::parse(section);
    }
    return out;
}

void for_each_drawn_packet(const zvm1::Zvm1& model, const PacketVisit& visit,
                           bool skip_empty_nodes) {
    for (std::uint32_t node = 0; node < model.nodes.size(); ++node) {
        if (skip_empty_nodes && model.nodes[node] == 0) {
            continue;
        }
        for (const zvm1::Draw& draw : model.run(node, {})) {
            for (const zvm1::Packet& packet : model.chunks.at(draw.chunk).packets) {
                // The decoded packet is a temporary: a visitor must copy what it wants to keep.
                visit(node, draw, packet, model.decode_packet(packet, false));
            }
        }
    }
}

}  // namespace trov::tool
