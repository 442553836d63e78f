#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::course {

constexpr int kSlotCount = 48;

/// What each slot of a course file holds. Slots not named here have no reader.
namespace slot {
constexpr int scenery = 1;
constexpr int visibility_view0 = 2;
constexpr int visibility_view2 = 3;
constexpr int visibility_view1 = 4;
constexpr int scenery2 = 5;
constexpr int visibility_cube = 6;
constexpr int visibility_view3 = 7;
constexpr int road_reflection = 9;
constexpr int visibility_reflection = 10;
constexpr int road_reflection_mask = 13;
constexpr int visibility_reflection_mask = 14;
constexpr int sky = 21;
constexpr int backdrop = 22;
constexpr int sky_object = 23;
constexpr int sky_low = 24;
constexpr int smoke_textures = 26;
constexpr int course_line = 27;
constexpr int road = 28;
constexpr int lamp_glows = 29;
constexpr int billboards = 30;
constexpr int ai_lines = 31;
constexpr int environment = 32;
constexpr int map = 33;
constexpr int replay_cameras = 34;
constexpr int ambience = 35;
constexpr int pylons = 36;
constexpr int first_driver_set = 37;  ///< One slot for each of the four car classes.
}  // namespace slot

struct CourseLayer {
    int slot;
    const char* name;
};

/// The slots that hold models.
constexpr std::array<CourseLayer, 9> kCourseLayers = {{
    {slot::scenery, "scenery"},
    {slot::scenery2, "scenery2"},
    {slot::course_line, "course_line"},
    {slot::backdrop, "backdrop"},
    {slot::sky, "sky"},
    {slot::sky_low, "sky_low"},
    {slot::sky_object, "sky_object"},
    {slot::road_reflection, "road_reflection"},
    {slot::road_reflection_mask, "road_reflection_mask"},
}};

/// The name of a model slot, or "slot N" for any other.
std::string layer_name(int slot);

struct CourseSection {
    std::int32_t slot = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;  ///< Up to the next section, so padding is included.
    std::string tag;         ///< The first four bytes, when all are printable.
};

/// The slot table of a course file. It keeps no pointer to the file's bytes.
struct CourseFile {
    std::vector<CourseSection> sections;  ///< The slots in use, in order.

    /// A quick test that never throws.
    static bool looks_like_course(ByteSpan bytes);
    static CourseFile parse(ByteSpan bytes);

    const CourseSection* find(int slot) const;
    /// A slot's part of `bytes`, which must be the file that was parsed; empty when unused.
    ByteSpan section(ByteSpan bytes, int slot) const;
};

using CourseSlots = std::array<Bytes, kSlotCount>;

CourseSlots sections_of(ByteSpan bytes);
Bytes write_course_file(const CourseSlots& slots);

enum class SceneryView { view0, view1, view2, view3 };

/// The slot with the visibility block of a view, or 0 when the course has none.
int scenery_list_slot(const CourseFile& file, SceneryView view);

}  // namespace trov::course
