/*
 * Builds a file for each sample course and puts it on the disc under the path of every language in
 * the variant. A Vexlin variant gets a second set of courses through the same steps.
 */
#include <set>

#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/course/vexlin_courses.h"
#include "sample/disc/content.h"

namespace trov::sample {
namespace {

void add_course(DiscContent& disc, const CourseSpec& spec) {
    // Several languages can share a folder.
    std::set<std::string> paths;
    for (const text::Language language : disc.variant.languages) {
        paths.insert(disc.variant.region.course_path(spec.name, language));
    }
    // Built once, since the same bytes go to each path.
    const Bytes file = make_course_file(spec);
    for (const std::string& path : paths) {
        disc.add_file(path, file);
    }
}

void add_courses(DiscContent& disc) {
    for (const CourseSpec& spec : sample_courses()) {
        add_course(disc, spec);
    }
    if (disc.variant.is_vexlin()) {
        for (const VexlinCourse& course : vexlin_courses()) {
            add_course(disc, course.spec);
        }
    }
}

// Constructed during static initialisation, so nothing here calls add_courses directly.
const Registration kRegistration("courses", add_courses);

}  // namespace
}  // namespace trov::sample
