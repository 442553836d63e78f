/*
 * Opens the shared model viewer on the names in kCourses, whose row number goes straight to the
 * course loader. The view and the export use the same function with a different flag, so an export
 * builds its own model instead of taking the one on screen.
 */
#include "app/app.h"
#include "app/screen_registry.h"
#include "core/bytes/format_error.h"
#include "screens/viewers/disc_models.h"
#include "screens/viewers/model_viewer.h"

namespace trov {
namespace {

// The disc is checked at each load, and a missing one becomes the text that the viewer shows.
scene::Model load_course_model(App& app, std::size_t row, bool with_lines) {
    if (!app.vfs) {
        throw FormatError("no disc loaded");
    }
    return load_viewer_course(*app.vfs, row, with_lines);
}

std::unique_ptr<Screen> make_course_viewer() {
    std::vector<std::string> names(kCourses.begin(), kCourses.end());
    // Exports hold the scenery alone, without the two lines drawn over it.
    return make_model_viewer(
        "Courses", std::move(names),
        [](App& app, std::size_t row) { return load_course_model(app, row, true); },
        {.folder = "courses",
         .build = [](App& app, std::size_t row) { return load_course_model(app, row, false); }});
}

const ScreenRegistration kRegistration({
    .id = "courses",
    .title = "Course viewer",
    .description = "Course scenery with the AI racing line (red) and road centre line (cyan).",
    .order = 55,
    .factory = make_course_viewer,
    .needs_disc = true,
});

}  // namespace
}  // namespace trov
