/*
 * Works out from a course's road and driver lines how many cars can start there. Both public
 * functions go through one reader, which finds, reads and parses the file again on each call and
 * keeps nothing between calls. A missing file comes back as none and a damaged one as zeros, so
 * both end as 0 for the caller.
 */
#include "course/grid/field_size.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "core/log/log.h"
#include "course/ai_lines.h"
#include "course/course_file.h"
#include "course/road.h"
#include "disc/disc_facts.h"
#include "disc/vfs.h"

namespace trov::course {
namespace {

constexpr std::int32_t kWideField = 32;
/// Without lines to follow, the drivers can only be placed on the grid's first rows.
constexpr std::int32_t kGridField = 8;

struct CourseGrid {
    std::int32_t slots = 0;
    std::int32_t field = 0;
};

bool any_line_has_points(const AiLines& lines) {
    return std::ranges::any_of(lines.lines,
                               [](const AiLine& line) { return !line.points.empty(); });
}

// With 6 slots and no usable lines the field is 6, and with 20 slots it is 8. Lines with points
// give 32 in both cases, even where the grid has fewer places.
std::int32_t field_of(const CourseFile& file, ByteSpan bytes, std::int32_t slots) {
    if (slots == 0) {
        return 0;
    }
    const std::int32_t capped = std::min(slots, kGridField);
    if (file.find(slot::ai_lines) == nullptr) {
        return capped;
    }
    const AiLines lines = AiLines::parse(file.section(bytes, slot::ai_lines));
    return any_line_has_points(lines) ? kWideField : capped;
}

/// None when the course has no file; a file that cannot be parsed is logged and gives zeros.
std::optional<CourseGrid> read_grid(const Vfs& vfs, const std::string& course, bool field) {
    const std::string path = course_file_path(vfs, course);
    if (path.empty()) {
        return std::nullopt;
    }
    const std::optional<Bytes> bytes = vfs.read(path);
    if (!bytes) {
        return std::nullopt;
    }
    CourseGrid grid;
    try {
        const CourseFile file = CourseFile::parse(*bytes);
        const Road road = Road::parse(file.section(*bytes, slot::road));
        grid.slots = static_cast<std::int32_t>(road.grid_slots.size());
        // The lines are parsed only on request, so damage in them cannot turn the grid size into
        // 0.
        if (field) {
            grid.field = field_of(file, *bytes, grid.slots);
        }
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "%s's start grid: %s", course.c_str(), error.what());
        // A fresh value drops the slot count already stored when it is the lines that fail to
        // parse.
        return CourseGrid{};
    }
    return grid;
}

}  // namespace

std::int32_t course_grid_size(const Vfs& vfs, const std::string& course) {
    const std::optional<CourseGrid> grid = read_grid(vfs, course, false);
    return grid ? grid->slots : 0;
}

std::int32_t course_field_size(const Vfs& vfs, const std::string& course) {
    const std::optional<CourseGrid> grid = read_grid(vfs, course, true);
    return grid ? grid->field : 0;
}

}  // namespace trov::course
