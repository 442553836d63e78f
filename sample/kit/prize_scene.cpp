/*
 * Serialises a prize scene as a 64-byte header followed by the view keys, model keys, lights and
 * model bytes, patching each part's position into the header as it is appended.
 */
#include "sample/kit/prize_scene.h"

#include <algorithm>

#include "core/bytes/byte_writer.h"

namespace trov::sample {
namespace {

/// Appends the records, if any, and names them in a header field.
template <typename Record>
void write_records(ByteWriter& out, std::size_t field, const std::vector<Record>& records) {
    // An empty list leaves 0 here, which no real position can be, as the header fills the first 64
    // bytes.
    out.patch_u32(field, records.empty() ? 0 : out.size());
    for (const Record& record : records) {
        out.write<Record>(record);
    }
}

}  // namespace

Bytes write_prize_scene(const prm::PrmFile& scene) {
    ByteWriter out;
    out.fixed_string(scene.prm0 ? "PRM0" : "PRZ0", 16);
    out.f32(scene.first_frame);
    out.f32(scene.last_frame);
    out.f32(scene.loop_frame);
    out.f32(scene.fps);
    out.u16(scene.lights.size());
    out.u16(std::max(scene.view_keys.size(), scene.model_keys.size()));
    // These 16 bytes are the four positions at 36, 40, 44 and 48, filled in below.
    out.zeros(16);
    out.u32((scene.view_keys.size() == 1 ? prm::PrmFile::kFixedView : 0) |
            (scene.model_keys.size() == 1 ? prm::PrmFile::kFixedModel : 0));
    out.f32(scene.display[0]);
    out.f32(scene.display[1]);
    write_records(out, 36, scene.view_keys);
    write_records(out, 40, scene.model_keys);
    write_records(out, 48, scene.lights);
    out.patch_u32(44, out.size());
    out.bytes(scene.model);
    return out.take();
}

}  // namespace trov::sample
