/*
 * Adds two pieces of content through static registrations: the HUD pictures, packed into one image
 * file that is stored under a path for each language, and the course map, built from points
 * sampled along the course layout.
 */
#include <set>

#include "core/text/strings.h"
#include "course/course_file.h"
#include "sample/course/course_draft.h"
#include "sample/disc/content.h"
#include "sample/hud/hud_pictures.h"
#include "sample/kit/texture_set.h"
#include "sample/menu/file_writers.h"

namespace trov::sample {
namespace {

constexpr double kMapStep = 5;

Bytes display_images() {
    std::vector<NamedTex1> images;
    for (const NamedPicture& named : hud_pictures()) {
        images.push_back({named.name, texture_set_of({named.picture})});
    }
    return write_imgs(images);
}

const Registration kDisplayImages("hud pictures", [](DiscContent& disc) {
    const Bytes file = display_images();
    // A set, so that languages with the same code add the file once.
    std::set<std::string> paths;
    for (const text::Language language : disc.variant.languages) {
        paths.insert(strprintf("race/%s/display.imgs", text::language_code(language)));
    }
    for (const std::string& path : paths) {
        disc.add_file(path, file);
    }
});

const CoursePart kCourseMap("course map", [](CourseDraft& draft) {
    std::vector<Vec2> line;
    // The end itself is not sampled: a length of 12 gives points at 0, 5 and 10.
    for (double d = 0; d < draft.layout.length(); d += kMapStep) {
        const Vec3 at = draft.layout.pose(d).position;
        line.push_back({at.x, at.z});
    }
    draft.slots[course::slot::map] = course_map_block(line);
});

}  // namespace
}  // namespace trov::sample
