/*
 * Packs coded pictures into "ipum" files and those into an "ipua" archive, whose table of offsets
 * and names is written before the pictures it points to.
 */
#include "sample/video/ipu_writer.h"

#include <stdexcept>

#include "core/bytes/byte_writer.h"
#include "video/movie/ipu_archive.h"

namespace trov::sample {

Bytes write_ipum(const video::Frame& frame, const IntraCoding& coding) {
    const Bytes data = encode_ipu_picture(frame, coding);
    ByteWriter out;
    out.text("ipum");
    out.u32(static_cast<std::uint32_t>(data.size()));
    out.u16(static_cast<std::uint16_t>(frame.width));
    out.u16(static_cast<std::uint16_t>(frame.height));
    out.u32(1);
    out.bytes(data);
    return out.take();
}

Bytes write_ipua(const std::vector<IpuaEntry>& entries) {
    ByteWriter out;
    out.text("ipua");
    out.u32(static_cast<std::uint32_t>(entries.size()));
    // Offsets count from the start of the archive, and the first picture follows the table. If it
    // is 100 bytes long, the second offset is 100 higher. The second loop must keep the same
    // order.
    std::size_t offset = 8 + video::kIpuaEntrySize * entries.size();
    for (const IpuaEntry& entry : entries) {
        // A name may fill the field completely.
        if (entry.name.size() > video::kIpuaNameSize) {
            throw std::logic_error("ipua name too long: " + entry.name);
        }
        out.u32(static_cast<std::uint32_t>(offset));
        out.fixed_string(entry.name, video::kIpuaNameSize);
        offset += entry.picture.size();
    }
    for (const IpuaEntry& entry : entries) {
        out.bytes(entry.picture);
    }
    return out.take();
}

}  // namespace trov::sample
