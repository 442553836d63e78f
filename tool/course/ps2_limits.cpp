/*
 * Measures the GS blocks and file size of courses, and finds edited pictures larger than the
 * game's. Ps2Limits::add() folds in reference courses one by one and keeps the highest figures;
 * check_ps2_limits() then measures a rebuilt course's sections and reports what lies above them.
 * Limits have to be gathered first, as one left at 0 turns its test off. The picture search uses
 * no limits: it pairs a slot's decoded textures with those of the edited model by name.
 */
#include "tool/course/ps2_limits.h"

#include <optional>
#include <set>
#include <utility>

#include "model/mesh/zvm1.h"
#include "model/texture/decode/texture_set.h"
#include "model/texture/pack/pack.h"
#include "model/texture/tex1.h"

namespace trov::course {
namespace {

using TextureSets = std::vector<std::pair<std::uint32_t, ByteSpan>>;

/// The texture sets of one slot: a model's, or the slot itself when it is a set.
TextureSets sets_of(ByteSpan blob) {
    // Each set carries its index in the model's table, not its place in this list, so leaving out
    // entry 1 still gives 0 and 2. The spans run from the set's start to the end of `blob` and
    // view its bytes, which must outlive them.
    TextureSets sets;
    if (zvm1::Zvm1::is_zvm1(blob)) {
        const zvm1::Zvm1 model = zvm1::Zvm1::parse(blob);
        for (std::size_t i = 0; i < model.texture_sets.size(); ++i) {
            const std::uint32_t offset = model.texture_sets[i];
            // The offset is tested before subspan() is called with it; an entry past the end or
            // without a TEX1 is skipped, not an error.
            if (offset < blob.size() && Tex1::is_tex1(blob.subspan(offset))) {
                sets.emplace_back(static_cast<std::uint32_t>(i), blob.subspan(offset));
            }
        }
    } else if (Tex1::is_tex1(blob)) {
        sets.emplace_back(0, blob);
    }
    return sets;
}

void check_blocks(const CourseSlots& sections, const Ps2Limits& limits, Ps2Report& report) {
    std::uint64_t course = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        std::uint64_t total = 0;
        for (const auto& [index, set] : sets_of(sections[slot])) {
            const std::uint32_t blocks = tex1::set_blocks(set);
            total += blocks;
            if (limits.largest_set != 0 && blocks > limits.largest_set) {
                report.messages.push_back(slot_name(slot) + " texture set " +
                                          std::to_string(index) + ": " + std::to_string(blocks) +
                                          " GS blocks, the disc's largest " +
                                          std::to_string(limits.largest_set));
            }
        }
        // The sum can be too high though each set passes: with a largest set of 100 and a slot
        // limit of 250, three sets of 90 take 270. Reaching a limit exactly is allowed.
        if (limits.slot_blocks[slot] != 0 && total > limits.slot_blocks[slot]) {
            report.messages.push_back(slot_name(slot) + ": its texture sets take " +
                                      std::to_string(total) + " GS blocks, the disc's most " +
                                      std::to_string(limits.slot_blocks[slot]));
        }
        course += total;
    }
    if (limits.course_blocks != 0 && course > limits.course_blocks) {
        report.messages.push_back("the course's texture sets take " + std::to_string(course) +
                                  " GS blocks, the disc's most " +
                                  std::to_string(limits.course_blocks));
    }
    // Writes the whole course file in memory to learn its length, so the size is that of the
    // finished file and not a sum of sections.
    const std::uint64_t size = write_course_file(sections).size();
    if (limits.largest_file != 0 && size > limits.largest_file) {
        report.messages.push_back("the course file is " + std::to_string(size) +
                                  " bytes, the disc's largest " +
                                  std::to_string(limits.largest_file));
    }
}

// Ignores a texture whose pixels do not fill its width times height, so callers can copy the
// pixels as a full picture. If several whole ones share the name, the last wins; the result points
// into `model`.
const scene::Texture* edited_texture(const scene::Model& model, const std::string& name) {
    const scene::Texture* found = nullptr;
    for (const scene::Texture& t : model.textures) {
        const bool whole = t.width != 0 && t.height != 0 &&
                           t.texels.pixels().size() == std::size_t{t.width} * t.height;
        if (t.name == name && whole) {
            found = &t;
        }
    }
    return found;
}

void find_pictures(int slot, ByteSpan blob, const scene::Model& model,
                   std::set<std::uint64_t>& keys, Ps2Report& report) {
    for (const auto& [index, set] : sets_of(blob)) {
        std::vector<scene::Texture> decoded;
        // The "set<index>_" prefix is what ties a decoded texture to the edited one: the edited
        // model must name its textures the same way, or nothing is found.
        zvm1::decode_texture_set(set, decoded, "set" + std::to_string(index) + "_");
        for (const scene::Texture& game : decoded) {
            const scene::Texture* edited = edited_texture(model, game.name);
            // One longer side is enough: for a 128x64 texture, an edited 64x128 is taken and an
            // edited 64x64 is not.
            if (!edited || (edited->width <= game.width && edited->height <= game.height)) {
                continue;
            }
            // The key is made from the game's own size and pixels, since it has to identify the
            // texture being replaced, not the replacement.
            const std::uint64_t key =
                texture_pack::key_of(game.width, game.height, game.texels.pixels().data());
            // `keys` is shared by all slots, so a texture found in several places is reported
            // once, with the first edited picture met in slot order.
            if (keys.insert(key).second) {
                report.pictures.push_back({key, slot_name(slot) + " " + game.name, edited->width,
                                           edited->height, edited->texels.pixels()});
            }
        }
    }
}

}  // namespace

std::string slot_name(int slot) {
    for (const CourseLayer& layer : kCourseLayers) {
        if (layer.slot == slot) {
            return layer.name;
        }
    }
    return "slot " + std::to_string(slot);
}

void Ps2Limits::add(ByteSpan course) {
    const CourseSlots sections = sections_of(course);
    std::uint64_t all = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        std::uint64_t total = 0;
        for (const auto& [index, set] : sets_of(sections[slot])) {
            const std::uint32_t blocks = tex1::set_blocks(set);
            largest_set = std::max(largest_set, blocks);
            total += blocks;
        }
        // Each maximum is kept by itself and may come from another course: slot totals of 100 and
        // 80 with course totals of 300 and 400 leave 100 and 400.
        slot_blocks[slot] =
            static_cast<std::uint32_t>(std::max<std::uint64_t>(slot_blocks[slot], total));
        all += total;
    }
    course_blocks = static_cast<std::uint32_t>(std::max<std::uint64_t>(course_blocks, all));
    largest_file = std::max<std::uint64_t>(largest_file, course.size());
}

Ps2Report check_ps2_limits(const CourseSlots& sections, const Ps2Limits& limits,
                           const SlotModels& models) {
    Ps2Report report;
    check_blocks(sections, limits, report);
    std::set<std::uint64_t> keys;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (models[slot]) {
            find_pictures(slot, sections[slot], *models[slot], keys, report);
        }
    }
    return report;
}

}  // namespace trov::course
