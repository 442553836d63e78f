/*
 * Turns a binary glTF back into a course file and a folder of PNG pictures. Raw section blobs fill
 * their slots first, then the layers present in the glTF are rebuilt as ZVM1 and replace what
 * those slots held, so the two steps must keep this order. The result must hold some section
 * before it is compared with limits gathered from the disc's own courses. Exceeding the limits
 * gives warnings, and the pictures in that report are what the folder receives.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/files/bounded_read.h"
#include "model/course/import/course_native_source.h"
#include "model/gltf/glb.h"
#include "model/gltf/glb_inspection.h"
#include "model/gltf/import/layered/glb_model_import.h"
#include "model/mesh/zvm1_writer.h"
#include "model/texture/pack/pack.h"
#include "tool/command.h"
#include "tool/course/ps2_limits.h"
#include "video/png.h"

namespace trov::tool {
namespace {

constexpr std::uint32_t kMaxPictureSide = 4096;
constexpr std::string_view kSlotPrefix = "slot ";
constexpr std::string_view kTexturesWord = "textures=";

// Without a textures= word the folder sits beside the output: out/a.bin gives out/textures, and a
// bare a.bin gives textures. If the word is repeated, the last one wins. The declared file list
// and the writer both call this, so the folder announced is the folder written.
std::string textures_folder(const Args& args) {
    const std::string& out = args[1];
    const std::size_t slash = out.rfind('/');
    std::string folder =
        slash == std::string::npos ? "textures" : out.substr(0, slash) + "/textures";
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i].starts_with(kTexturesWord)) {
            folder = args[i].substr(kTexturesWord.size());
        }
    }
    return folder;
}

/// The course file and its pictures' folder are written from the glTF.
NamedFiles course_import_files(const Args& args) {
    return {.reads = {args[0]}, .writes = {args[1], textures_folder(args)}};
}

/// The glTF's sections and rebuilt layers, slot by slot.
struct ImportedCourse {
    course::CourseSlots sections;
    std::array<scene::Model, course::kCourseLayers.size()> models;
    // Points into models above, so an ImportedCourse must stay where it is once its layers are
    // rebuilt. Slots without a rebuilt layer keep their empty initial value.
    course::SlotModels by_slot{};
};

void read_blobs(ByteSpan glb, ImportedCourse& course) {
    for (auto& [name, bytes] : glb_blobs(glb)) {
        if (!name.starts_with(kSlotPrefix)) {
            continue;
        }
        const int slot = std::atoi(name.c_str() + kSlotPrefix.size());
        // The number comes from the glTF, so it is checked before it indexes the array; blobs
        // outside the range are dropped. If two blobs name one slot, the later replaces the
        // earlier.
        if (slot >= 0 && slot < course::kSlotCount) {
            course.sections[slot] = std::move(bytes);
        }
    }
}

void rebuild_layers(ByteSpan glb, ImportedCourse& course) {
    const std::vector<std::string> layers = glb_layers(glb);
    for (std::size_t i = 0; i < course::kCourseLayers.size(); ++i) {
        const course::CourseLayer& row = course::kCourseLayers[i];
        // A layer the glTF lacks is passed over, which leaves any blob already read for its slot
        // in place.
        if (std::find(layers.begin(), layers.end(), row.name) == layers.end()) {
            continue;
        }
        zvm1::MovingParts parts;
        GlbNative native;
        // The loader receives the addresses of parts and native, and the next call reads both, so
        // they are declared inside the loop to start fresh for each layer.
        course.models[i] =
            load_glb_model(glb, row.name, kMaxPictureSide, nullptr, &parts, nullptr, &native);
        const zvm1::Source source =
            course::native_source(course.models[i], native.materials, native.native, &parts);
        course.sections[row.slot] = zvm1::write_zvm1(source);
        course.by_slot[row.slot] = &course.models[i];
    }
}

// Reads the courses under courses/ and feeds them to one limits object, so the import is measured
// against what this disc holds. Other files in that folder are passed over by the content check.
course::Ps2Limits disc_limits(const Volume& volume) {
    course::Ps2Limits limits;
    for (const Volume::Entry& entry : volume.entries()) {
        if (!entry.path.starts_with("courses/")) {
            continue;
        }
        const Bytes bytes = volume.read(entry);
        if (course::CourseFile::looks_like_course(bytes)) {
            limits.add(bytes);
        }
    }
    return limits;
}

/// A glTF that gave no section at all is no course of ours (a model from elsewhere, say); its
/// course file would be all empty slots.
void refuse_empty_course(const ImportedCourse& course) {
    if (std::ranges::any_of(course.sections,
                            [](const Bytes& section) { return !section.empty(); })) {
        return;
    }
    std::string layers;
    for (const course::CourseLayer& row : course::kCourseLayers) {
        layers += (layers.empty() ? "" : ", ") + std::string(row.name);
    }
    throw std::runtime_error("not a course: it holds none of the course layers (" + layers +
                             ") and no course section (a data blob named \"slot <n>\"), as "
                             "course-obj writes them with its word glb");
}

// Works in a fixed order: warnings, course file, pictures. A failed save returns 1 at once and
// leaves the files saved before it in place.
int write_outputs(const Volume& volume, const ImportedCourse& course, const Args& args) {
    const course::Ps2Report report =
        course::check_ps2_limits(course.sections, disc_limits(volume), course.by_slot);
    for (const std::string& message : report.messages) {
        std::fprintf(stderr, "warning: %s (more than a PS2 may load; written as it is)\n",
                     message.c_str());
    }
    const Bytes file = course::write_course_file(course.sections);
    if (!save(args[1], file)) {
        return 1;
    }
    const std::string folder = textures_folder(args);
    for (const course::Picture& picture : report.pictures) {
        const Bytes png = video::encode_png(picture.width, picture.height, picture.pixels);
        // The file name comes from the picture's key, the same key the texture pack code turns
        // into a name.
        if (!save(folder + "/" + texture_pack::key_name(picture.key) + ".png", png)) {
            return 1;
        }
    }
    std::printf("%s: %zu bytes, %zu pictures in %s\n", args[1].c_str(), file.size(),
                report.pictures.size(), folder.c_str());
    return 0;
}

int course_import(Disc& disc, const Args& args) {
    // The read is capped at the largest accepted glb size, and a refusal arrives as an empty
    // result with its reason, not as an exception. Failures after this point are exceptions,
    // caught below and reported under the input's name.
    const HostRead read = read_bounded_host_file(args[0], kLargestGlbFile);
    if (!read.bytes) {
        std::fprintf(stderr, "cannot read %s: %s\n", args[0].c_str(), read.reason.c_str());
        return 1;
    }
    const Bytes& glb = *read.bytes;
    try {
        ImportedCourse course;
        read_blobs(glb, course);
        rebuild_layers(glb, course);
        refuse_empty_course(course);
        return write_outputs(disc.volume(), course, args);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", args[0].c_str(), shown(error.what()).c_str());
        return 1;
    }
}

const Registration kCommands({
    {"course-import", "<course.glb> <out> [textures=<dir>]",
     "a course .glb (course-obj glb) back to a course file, its larger pictures to textures/", 2,
     course_import, FileWords(course_import_files)},
});

}  // namespace
}  // namespace trov::tool
