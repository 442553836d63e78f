/*
 * Derives further courses from the sample's own designs by mirroring them, switching their hour,
 * or both, and gives each a new name and title.
 */
#include "sample/course/vexlin_courses.h"

#include "sample/course/courses.h"

namespace trov::sample {
namespace {

struct Look {
    bool mirrored = false;
    /// The same road under the other sky: a day course by night, a night course by day.
    bool other_hour = false;
};

// The hour is toggled, not set, so one look serves day and night courses alike. The name is
// assigned last and so replaces whatever name the copied design brought along.
VexlinCourse course(const std::string& base, Look look, std::string name, std::string title) {
    CourseSpec spec = sample_course(base);
    if (look.mirrored) {
        spec = mirrored(std::move(spec));
    }
    if (look.other_hour) {
        spec.wet_night = !spec.wet_night;
    }
    spec.name = std::move(name);
    return {std::move(spec), std::move(title), base};
}

constexpr Look kMirrored = {.mirrored = true};
constexpr Look kOtherHour = {.other_hour = true};
constexpr Look kBoth = {.mirrored = true, .other_hour = true};

}  // namespace

const std::vector<VexlinCourse>& vexlin_courses() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<VexlinCourse> courses{
        course("crestpark", kMirrored, "crestmirror", "Crest Park Mirrored"),
        course("harbour", kMirrored, "harbourmirror", "Harbour Lights Mirrored"),
        course("crestpark", kOtherHour, "crestnight", "Crest Park by Night"),
        course("harbour", kOtherHour, "harbourday", "Harbour by Day"),
        course("crestpark", kBoth, "crestnightmirror", "Crest Park by Night, Mirrored"),
        course("testcourse", kMirrored, "ovalmirror", "Test Course Mirrored"),
    };
    return courses;
}

}  // namespace trov::sample
