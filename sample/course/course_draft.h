#pragma once

#include <functional>
#include <string>

#include "course/course_file.h"
#include "sample/course/ai_block.h"
#include "sample/course/course_layout.h"
#include "sample/course/road_block.h"

namespace trov::sample {

/// A course file in the making. A new draft is complete enough to race on: road, AI lines, an
/// empty scenery model and a blank environment block.
struct CourseDraft {
    CourseLayout layout;
    course::Road road;  ///< With the two tables, this becomes the road slot.
    RoadTable pylons;
    RoadTable lamps;
    AiWaypoints ai_lines;
    course::CourseSlots slots;  ///< Every other slot, by `course::slot`.

    explicit CourseDraft(CourseSpec spec);

    Bytes write() const;
};

/// Lets another folder add its own slots to every course on the sample disc. Define one as a
/// constant in a plugin of the disc program:
///
///     const sample::CoursePart kSky("sky", [](sample::CourseDraft& draft) {
///         draft.slots[course::slot::sky] = sky_model(draft.layout);
///     });
///
/// Parts run in the order of their names.
struct CoursePart {
    CoursePart(std::string name, std::function<void(CourseDraft&)> fill);
};

/// The course file, with all the parts that are linked into this program.
Bytes make_course_file(const CourseSpec& spec);

}  // namespace trov::sample
