#pragma once

// How much texture memory and file size the disc's own courses take, and where a rebuilt course
// goes beyond that: each excess as a message, and the pictures an editor enlarged beyond what the
// course file holds, as texture-pack replacements.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "course/course_file.h"
#include "model/scene/scene.h"

namespace trov::course {

/// The largest amounts found on the disc; 0 is unknown and checks nothing.
struct Ps2Limits {
    std::uint32_t largest_set = 0;  ///< GS blocks of one texture set.
    std::array<std::uint32_t, kSlotCount> slot_blocks{};
    std::uint32_t course_blocks = 0;
    std::uint64_t largest_file = 0;

    /// Folds one course file in. Throws FormatError for a malformed one.
    void add(ByteSpan course);
};

/// A texture-pack picture in place of the game's texture of that key.
struct Picture {
    std::uint64_t key = 0;
    std::string name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

struct Ps2Report {
    std::vector<std::string> messages;
    std::vector<Picture> pictures;
};

using SlotModels = std::array<const scene::Model*, kSlotCount>;

/// Compares the sections against the limits, and the layer models' pictures against the
/// textures of their slots. Throws FormatError.
Ps2Report check_ps2_limits(const CourseSlots& sections, const Ps2Limits& limits,
                           const SlotModels& models);

/// A layer's name, or "slot <n>".
std::string slot_name(int slot);

}  // namespace trov::course
