/*
 * Builds a course file from a spec. A draft starts with a road, AI lines and minimal blocks, the
 * registered parts then change it, and write packs the slots.
 */
#include "sample/course/course_draft.h"

#include <map>

#include "sample/course/road_builder.h"

namespace trov::sample {
namespace {

constexpr std::size_t kEmptyModelSize = 80;
/// The least that a race with tyre effects accepts.
constexpr std::size_t kBlankEnvironmentSize = 2324;

// A local static exists as soon as a part registers, whatever order the source files' constants
// are initialised in.
auto& parts() {
    static std::multimap<std::string, std::function<void(CourseDraft&)>> by_name;
    return by_name;
}

}  // namespace

CourseDraft::CourseDraft(CourseSpec spec)
    : layout(std::move(spec)), road(build_road(layout)), ai_lines(build_ai_lines(layout)) {
    slots[course::slot::scenery] = to_bytes("ZVM1");
    slots[course::slot::scenery].resize(kEmptyModelSize);
    slots[course::slot::environment].resize(kBlankEnvironmentSize);
}

Bytes CourseDraft::write() const {
    course::CourseSlots all = slots;
    // This replaces whatever a part put in the road slot; parts change the road and its tables
    // instead.
    all[course::slot::road] = write_road(road, pylons, lamps);
    if (layout.spec().ai_lines) {
        all[course::slot::ai_lines] = write_ai_lines(ai_lines, layout.spec().name);
    }
    return course::write_course_file(all);
}

CoursePart::CoursePart(std::string name, std::function<void(CourseDraft&)> fill) {
    parts().emplace(std::move(name), std::move(fill));
}

Bytes make_course_file(const CourseSpec& spec) {
    CourseDraft draft(spec);
    for (const auto& [name, fill] : parts()) {
        fill(draft);
    }
    return draft.write();
}

}  // namespace trov::sample
