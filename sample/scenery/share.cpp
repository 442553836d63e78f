/*
 * Fills nine slots of a course draft with models, through a callback held by one static
 * `CoursePart`. The callback reads the draft's layout, so the layout has to be set before it runs.
 */
#include "course/course_file.h"
#include "sample/course/course_draft.h"
#include "sample/scenery/scenery.h"

namespace trov::sample {
namespace {

const CoursePart kScenery("scenery", [](CourseDraft& draft) {
    const CourseLayout& layout = draft.layout;
    // The three sky models depend on this flag alone, and the backdrop on the flag and the layout.
    const bool night = layout.spec().wet_night;
    auto& slots = draft.slots;
    slots[course::slot::scenery] = scenery_model(layout);
    slots[course::slot::scenery2] = cube_scenery_model(layout);
    slots[course::slot::road_reflection] = reflection_model(layout);
    slots[course::slot::road_reflection_mask] = reflection_mask_model(layout);
    slots[course::slot::sky] = sky_model(night);
    slots[course::slot::backdrop] = backdrop_model(layout, night);
    slots[course::slot::sky_object] = sky_object_model(night);
    slots[course::slot::sky_low] = mirror_sky_model(night);
    slots[course::slot::course_line] = course_line_model(layout);
});

}  // namespace
}  // namespace trov::sample
