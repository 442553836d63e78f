#pragma once

// Two things beside the start straight that move otherwise than the turning sign: a flag that
// waves and a board that flips through its adverts. Their pictures are stored in palettes of 4
// and 8 bits and in direct colour, and again at half size for a further level of detail.

#include "sample/course/course_layout.h"
#include "sample/kit/model.h"

namespace trov::sample {

/// Adds the signs' texture slot, with its far set, and their nodes. It comes after the model's
/// other texture slots, as each level of detail needs an entry for every slot.
void add_moving_signs(Model& model, const CourseLayout& layout, int roadside_slot);

}  // namespace trov::sample
