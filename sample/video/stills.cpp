/*
 * Paints a still for each course in a fixed table and packs them into one archive. `course_stills`
 * gives the painted frames with their coding, and `write_course_stills` encodes those same frames,
 * so the two agree in order and content.
 */
#include "sample/video/stills.h"

#include "sample/video/course_outline.h"
#include "sample/video/ipu_writer.h"
#include "sample/video/painter.h"

namespace trov::sample {
namespace {

constexpr int kStillWidth = 320;
constexpr int kStillHeight = 224;

// How one course's still is coded, and whether its frame holds two fields, one above the other.
struct StillRow {
    const char* code;
    IntraCoding coding;
    bool stacked;
};

// No two rows share a coding. The order here is the order of the entries in the archive.
const StillRow kStills[] = {
    {"crestpark", {.quantiser_code = 3, .non_linear_scale = true, .dc_precision = 1}, false},
    {"harbour",
     {.quantiser_code = 5,
      .intra_vlc = true,
      .alternate_scan = true,
      .dc_precision = 2,
      .field_dct = true},
     false},
    {"islanddirt", {.quantiser_code = 4, .field_dct = true}, true},
    {"testcourse", {.quantiser_code = 6}, false},
    {"paddock", {.quantiser_code = 4, .non_linear_scale = true}, false},
    {"kartbay", {.quantiser_code = 3, .alternate_scan = true}, false},
};

}  // namespace

std::vector<CourseStill> course_stills() {
    std::vector<CourseStill> stills;
    for (const StillRow& row : kStills) {
        video::Frame frame = blank_frame(kStillWidth, kStillHeight);
        const Outline outline = course_outline(row.code);
        if (row.stacked) {
            // The painter ignores its time, so both fields come from the same motionless picture
            // whatever the delay between them. It borrows `outline`, which lasts until the end of
            // this pass.
            const Painter paint = [&outline](double, video::Frame& f) {
                paint_course_still(outline, f);
            };
            paint_stacked_fields(paint, 0.0, 0.02, frame);
        } else {
            paint_course_still(outline, frame);
        }
        stills.push_back({row.code, std::move(frame), row.coding});
    }
    return stills;
}

Bytes write_course_stills() {
    std::vector<IpuaEntry> entries;
    for (const CourseStill& still : course_stills()) {
        entries.push_back({still.code, write_ipum(still.frame, still.coding)});
    }
    return write_ipua(entries);
}

}  // namespace trov::sample
