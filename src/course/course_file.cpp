/*
 * Takes a course file apart into numbered sections and puts it together again. The file starts
 * with a table of one 32-bit offset per slot, where 0 means that the slot is absent, and the
 * sections follow in slot order. `CourseFile::parse` records only where sections lie, so `section`
 * needs the same bytes again, whereas `sections_of` copies the contents into slots that
 * `write_course_file` accepts.
 */
#include "course/course_file.h"

#include <algorithm>
#include <limits>

#include "core/bytes/format_error.h"

namespace trov::course {
namespace {

constexpr std::size_t kTableSize = kSlotCount * 4;
constexpr std::size_t kTagSize = 4;
constexpr std::size_t kSectionAlignment = 64;

// An empty tag means that the section is too short or doesn't start with four printable
// characters; neither is an error.
std::string tag_at(ByteSpan bytes, std::size_t offset) {
    if (offset + kTagSize > bytes.size()) {
        return {};
    }
    const ByteSpan tag = bytes.subspan(offset, kTagSize);
    const bool printable =
        std::ranges::all_of(tag, [](std::uint8_t c) { return c >= 0x20 && c <= 0x7E; });
    return printable ? std::string(tag.begin(), tag.end()) : std::string();
}

void pad(Bytes& file) {
    file.resize(align_up(file.size(), kSectionAlignment));
}

int visibility_slot(const CourseFile& file, SceneryView view) {
    switch (view) {
    case SceneryView::view1:
        return slot::visibility_view1;
    case SceneryView::view2:
        return slot::visibility_view2;
    case SceneryView::view3:
        // A file without a list of its own for view3 uses that of view2.
        return file.find(slot::visibility_view3) ? slot::visibility_view3 : slot::visibility_view2;
    default:
        return slot::visibility_view0;
    }
}

}  // namespace

std::string layer_name(int slot) {
    const auto layer = std::ranges::find(kCourseLayers, slot, &CourseLayer::slot);
    return layer != kCourseLayers.end() ? layer->name : "slot " + std::to_string(slot);
}

bool CourseFile::looks_like_course(ByteSpan bytes) {
    return has_magic(bytes, "ZVM1", kTableSize) && read_u32(bytes, 0) == 0 &&
           read_u32(bytes, 4 * slot::scenery) == kTableSize;
}

CourseFile CourseFile::parse(ByteSpan bytes) {
    if (bytes.size() < kTableSize) {
        throw FormatError("course: file too small");
    }
    CourseFile file;
    // Starting at the table's end refuses a section that overlaps the table.
    std::size_t previous = kTableSize;
    for (int n = 0; n < kSlotCount; ++n) {
        const std::uint32_t offset = read_u32(bytes, 4 * n);
        if (offset == 0) {
            continue;
        }
        // Offsets may not fall from slot to slot, or the sizes below would wrap. Two equal ones
        // are accepted and leave the earlier section empty.
        if (offset < previous || offset > bytes.size()) {
            throw FormatError("course: bad section offset");
        }
        file.sections.push_back({n, offset, 0, tag_at(bytes, offset)});
        previous = offset;
    }
    for (std::size_t i = 0; i < file.sections.size(); ++i) {
        const bool last = i + 1 == file.sections.size();
        // The table has no sizes, so a section runs to the next one's start: offsets 1024 and 1152
        // give 128 bytes, any padding included.
        const std::size_t end = last ? bytes.size() : file.sections[i + 1].offset;
        file.sections[i].size = static_cast<std::uint32_t>(end - file.sections[i].offset);
    }
    return file;
}

const CourseSection* CourseFile::find(int slot) const {
    const auto found = std::ranges::find(sections, slot, &CourseSection::slot);
    // The pointer leads into `sections` and holds only until that vector changes.
    return found != sections.end() ? &*found : nullptr;
}

ByteSpan CourseFile::section(ByteSpan bytes, int slot) const {
    const CourseSection* found = find(slot);
    return found ? bytes.subspan(found->offset, found->size) : ByteSpan();
}

CourseSlots sections_of(ByteSpan bytes) {
    CourseSlots slots;
    for (const CourseSection& section : CourseFile::parse(bytes).sections) {
        slots[section.slot] = to_bytes(bytes.subspan(section.offset, section.size));
    }
    return slots;
}

Bytes write_course_file(const CourseSlots& slots) {
    if (!slots[0].empty()) {
        throw FormatError("course: slot 0 is always empty");
    }
    Bytes file(kTableSize);
    for (int n = 0; n < kSlotCount; ++n) {
        // An empty slot keeps the zero that the table was created with, which `parse` reads as
        // absent.
        if (slots[n].empty()) {
            continue;
        }
        // Padding comes before the offset is taken, so each section starts on a multiple of 64: a
        // file of 1030 bytes grows to 1088 first.
        pad(file);
        if (file.size() + slots[n].size() > std::numeric_limits<std::uint32_t>::max()) {
            throw FormatError("course: too large");
        }
        // The file's size is the section's offset only until its bytes are added, so the order of
        // these two steps matters.
        store_le<std::uint32_t>(file, 4 * n, static_cast<std::uint32_t>(file.size()));
        file.insert(file.end(), slots[n].begin(), slots[n].end());
    }
    pad(file);
    return file;
}

int scenery_list_slot(const CourseFile& file, SceneryView view) {
    const int wanted = visibility_slot(file, view);
    // 0 can stand for no list, as slot 0 never holds a section in a written file.
    return file.find(wanted) ? wanted : 0;
}

}  // namespace trov::course
