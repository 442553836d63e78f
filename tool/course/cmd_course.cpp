/*
 * Two commands that read courses from the disc volume and print statistics. One decodes a single
 * course and lists its sections, road surfaces, AI lines and grid slots. The other walks the
 * volume's entries, decodes those that look like courses, builds a full model from each and prints
 * one row per file. The walk catches a file's exception and tallies it by message in a shared
 * counts struct, so one bad file does not stop the rest; the totals come last.
 */
#include <cstdio>
#include <map>

#include "core/text/strings.h"
#include "model/course/course_model.h"
#include "tool/command.h"

namespace trov::tool {
namespace {

std::size_t points_in_walls(const course::Road& road) {
    std::size_t points = 0;
    for (const auto& wall : road.walls) {
        points += wall.size();
    }
    return points;
}

// The comparison adds 0 or 1, so a line that is present but holds no points is left out of the
// count. The survey prints this figure instead of the plain size of the list.
std::size_t lines_with_points(const course::AiLines& lines) {
    std::size_t count = 0;
    for (const course::AiLine& line : lines.lines) {
        count += !line.points.empty();
    }
    return count;
}

void print_sections(const course::CourseFile& file) {
    for (const course::CourseSection& section : file.sections) {
        // The string from shown() is a temporary that lives until the end of the full expression,
        // so its c_str() stays valid through the printf call.
        std::printf("  slot %2d @%08x %9u  %s\n", section.slot, section.offset, section.size,
                    shown(section.tag).c_str());
    }
}

void print_surfaces(const course::Road& road) {
    std::map<std::uint32_t, std::size_t> surfaces;
    for (const course::RoadSegment& segment : road.segments) {
        for (const course::RoadTriangle& triangle : segment.triangles) {
            // operator[] creates a missing entry with count 0, so the first triangle of a surface
            // brings it to 1. The map is ordered, so the words print in ascending order.
            ++surfaces[triangle.surface_word];
        }
    }
    std::printf("surfaces:");
    for (const auto& [word, count] : surfaces) {
        std::printf(" %u:%zu", word, count);
    }
}

int course_info(Disc& disc, const Args& args) {
    const Bytes bytes = read_needed(disc.volume(), args[0]);
    const course::Course course = course::load_course(bytes);
    const course::Road& road = course.road;
    std::printf("%zu bytes, %zu sections\n", bytes.size(), course.file.sections.size());
    print_sections(course.file);
    std::printf(
        "road: id %08x length %.1f m, %zu segments, %zu triangles, %zu walls (%zu points), %zu "
        "checkpoints, %zu grid slots, %zu markers\n",
        road.base, road.length, road.segments.size(), road.triangle_count(), road.walls.size(),
        points_in_walls(road), road.checkpoints.size(), road.grid_slots.size(),
        road.markers.size());
    print_surfaces(road);
    std::printf("\nai lines (build \"%s\"):", shown(course.ai_lines.name).c_str());
    for (const course::AiLine& line : course.ai_lines.lines) {
        // Prints the point count of a line, with "c" added if it is closed: a closed line of 120
        // points shows as 120c. Empty lines show as 0, so a position in the row is also the line's
        // index.
        std::printf(" %zu%s", line.points.size(), line.closed ? "c" : "");
    }
    std::printf("\n");
    for (std::size_t i = 0; i < road.grid_slots.size(); ++i) {
        const course::GridSlot& slot = road.grid_slots[i];
        std::printf("  grid %zu: %.2f %.2f %.2f yaw %.3f\n", i, slot.position.x, slot.position.y,
                    slot.position.z, slot.heading);
    }
    return 0;
}

struct SurveyCounts {
    std::size_t files = 0;
    // Raised as soon as the course data has loaded, while models_ok waits for the model build. A
    // file that fails in between counts here and under errors, so the difference shows how many
    // failed at the model step.
    std::size_t data_ok = 0;
    std::size_t models_ok = 0;
    std::size_t not_courses = 0;
    std::map<std::string, std::size_t> errors;
};

// Decides from the path alone, before anything is read. Paths with a component that starts with a
// dot are refused. The default prefix also needs a further slash after it: courses/a/b is taken
// and courses/b is not. Another prefix, even a longer one below courses/, has no such rule.
bool survey_takes(const std::string& path, const std::string& prefix) {
    if (!path.starts_with(prefix) || path.find("/.") != std::string::npos) {
        return false;
    }
    return prefix != "courses/" || path.find('/', prefix.size()) != std::string::npos;
}

std::string flags_text(const course::Road& road) {
    std::size_t counts[8] = {};
    for (const course::RoadSegment& segment : road.segments) {
        for (const course::RoadTriangle& triangle : segment.triangles) {
            for (int bit = 0; bit < 8; ++bit) {
                // The shift binds tighter than the mask, so this tests one bit of the word. A
                // triangle counts once for each set bit: word 5 raises the counts of 0x01 and
                // 0x04, and the counts may add up to more than the triangles.
                counts[bit] += (triangle.surface_word >> bit & 1) != 0;
            }
        }
    }
    std::string text;
    for (int bit = 0; bit < 8; ++bit) {
        if (counts[bit] != 0) {
            text += strprintf(" 0x%02X:%zu", 1u << bit, counts[bit]);
        }
    }
    // Both results start with a space because the caller's format puts the text straight after
    // "flags".
    return text.empty() ? " none" : text;
}

// An exception from loading or building passes through to the caller before the row is printed, so
// a failing file gets the caller's error row instead of this one.
void survey_course(const std::string& path, ByteSpan bytes, bool textures, SurveyCounts& counts) {
    const course::Course course = course::load_course(bytes);
    ++counts.data_ok;
    course::CourseModelOptions options;
    options.scenery = options.scenery2 = options.backdrop = options.sky = true;
    options.course_line = true;
    options.environment_maps = true;
    options.load_textures = textures;
    const scene::Model model = course::build_course_model(bytes, options, "");
    ++counts.models_ok;
    std::size_t vertices = 0;
    std::size_t triangles = 0;
    for (const scene::Mesh& mesh : model.meshes) {
        vertices += mesh.vertices.size();
        triangles += mesh.indices.size() / 3;
    }
    const course::Road& road = course.road;
    std::printf(
        "%-32s len %7.1f seg %4zu rtri %6zu walls %zu cps %4zu grid %zu ai %zu | meshes %4zu "
        "verts %7zu tris %7zu | flags%s\n",
        path.c_str(), road.length, road.segments.size(), road.triangle_count(), road.walls.size(),
        road.checkpoints.size(), road.grid_slots.size(), lines_with_points(course.ai_lines),
        model.meshes.size(), vertices, triangles, flags_text(road).c_str());
}

// Describes a file that was not recognised as a course. Parsing may fail at any step here, so the
// text is built up as it goes and the error is appended in brackets: slots found before a failure
// in the AI lines are still reported.
std::string slot_text(ByteSpan bytes) {
    std::string text;
    try {
        const course::CourseFile file = course::CourseFile::parse(bytes);
        for (const course::CourseSection& section : file.sections) {
            text += " " + std::to_string(section.slot);
            if (!section.tag.empty()) {
                text += ":" + section.tag;
            }
        }
        const ByteSpan ai = file.section(bytes, course::slot::ai_lines);
        if (!ai.empty()) {
            const course::AiLines lines = course::AiLines::parse(ai);
            text += "; " + std::to_string(lines_with_points(lines)) + " AI lines";
        }
    } catch (const std::exception& error) {
        text += std::string(" (") + error.what() + ")";
    }
    return text;
}

int course_survey(Disc& disc, const Args& args) {
    const std::string prefix = args.empty() ? "courses/" : args[0];
    bool textures = false;
    // The first argument is taken as the prefix, so the search for the word starts at the second;
    // asking for textures means giving a prefix too.
    for (std::size_t i = 1; i < args.size(); ++i) {
        textures |= args[i] == "textures";
    }
    SurveyCounts counts;
    for (const Volume::Entry& entry : disc.volume().entries()) {
        if (!survey_takes(entry.path, prefix)) {
            continue;
        }
        const Bytes bytes = disc.volume().read(entry);
        if (!course::CourseFile::looks_like_course(bytes)) {
            std::printf("%-32s not a course: slots%s\n", entry.path.c_str(),
                        shown(slot_text(bytes)).c_str());
            ++counts.not_courses;
            continue;
        }
        // Counts files that passed the course check, before decoding, so the total includes those
        // that end as errors.
        ++counts.files;
        try {
            survey_course(entry.path, bytes, textures, counts);
        } catch (const std::exception& error) {
            std::printf("%-32s ERROR %s\n", entry.path.c_str(), shown(error.what()).c_str());
            ++counts.errors[error.what()];
        }
    }
    std::printf("\n%zu files: %zu course data ok, %zu models ok\n", counts.files, counts.data_ok,
                counts.models_ok);
    for (const auto& [message, count] : counts.errors) {
        std::printf("  %zu x %s\n", count, shown(message).c_str());
    }
    if (counts.not_courses != 0) {
        std::printf("%zu not courses\n", counts.not_courses);
    }
    return 0;
}

const Registration kCommands({
    {"course-info", "<vol-path>", "course sections, road and AI line stats", 1, course_info,
     FileWords::none()},
    {"course-survey", "[prefix] [textures]", "decode every course file", 0, course_survey,
     FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
