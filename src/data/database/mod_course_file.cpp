/*
 * Adds one course from a mod's description file to the car database. The description is read and
 * checked first, then the course file itself is looked for and parsed on trial, and only after
 * that is a record built from the disc's first course and stored. Each refusal goes through
 * `refuse_mod_course` and returns before strings, names or tables are touched, so a refused course
 * leaves nothing behind but its problem text. The caller has to run `decode` before the decoded
 * lists show the new course.
 */
#include <algorithm>

#include "core/documents/ini.h"
#include "core/files/paths.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "course/course_file.h"
#include "course/track/track.h"
#include "data/database/car_database.h"
#include "data/mod_files/mod_file_read.h"
#include "model/mesh/zvm1.h"

namespace trov::data {
namespace {

/// Where a mod's course file may lie in its files, in the order they are tried.
constexpr const char* kCourseFolders[] = {"courses/US/", "courses/", "courses/UK/", "courses/EU/",
                                          "courses/JP/"};

// Written to the record's surface field for "dirt"; tarmac is written as 0.
constexpr std::uint8_t kDirtSurface = 2;

/// A picture path as the player wrote it: absolute paths and addresses stay, the rest lie in the
/// mod's folder, the one above "courses/".
std::string course_picture(const std::string& description, std::string_view value) {
    if (value.empty()) {
        return {};
    }
    const std::size_t scheme = value.find("://");
    if (value.starts_with('/') ||
        (scheme != std::string_view::npos && scheme != 0 && scheme + 3 != value.size())) {
        return std::string(value);
    }
    // For "mods/a/courses/b.ini" the folder is "mods/a", so "icon.png" becomes "mods/a/icon.png".
    std::string folder(path_parent(path_parent(description)));
    return folder.empty() ? std::string(value) : folder + "/" + std::string(value);
}

/// Why the bytes are not a course the game can race on; nothing when they are.
std::optional<std::string> course_fault(ByteSpan bytes, const std::string& id) {
    // The parsers report bad data by throwing, so parsing is the test and the results are dropped.
    try {
        track::Track::from_course_file(bytes, id);
        const course::CourseFile file = course::CourseFile::parse(bytes);
        const ByteSpan scenery = file.section(bytes, course::slot::scenery);
        // Asked before parsing, so that scenery of another kind gets a reason of its own.
        if (!zvm1::Zvm1::is_zvm1(scenery)) {
            return "no ZVM1 scenery";
        }
        zvm1::Zvm1::parse(scenery);
    } catch (const FormatError& fault) {
        return fault.what();
    }
    return std::nullopt;
}

}  // namespace

void CarDatabase::refuse_mod_course(const std::string& path, const std::string& reason) {
    log_message(LogLevel::warning, "Mod course %s: %s", path.c_str(), reason.c_str());
    mod_problems.push_back(path + ": " + reason);
}

bool CarDatabase::load_mod_course_file(const std::string& path, const ReadFn& read) {
    const std::optional<std::string> text = read_mod_text(path);
    const std::optional<IniDocument> description =
        text ? std::optional(IniDocument::parse(*text)) : std::nullopt;
    if (!description) {
        refuse_mod_course(path, "cannot read");
        return false;
    }
    const std::string_view file_name = path_file_name(path);
    // ".ini" alone is 4 characters, so 5 is the least that leaves an id: "a.ini" gives "a". The
    // ending itself is not compared.
    if (file_name.size() <= 4) {
        refuse_mod_course(path, "a course file is named by its id and \".ini\"");
        return false;
    }
    const std::string id(file_name.substr(0, file_name.size() - 4));
    const std::uint64_t hash = db::id_hash(id);
    // Records are found by this hash, and `put_record` would overwrite a match. Courses that mods
    // added earlier are in the same index, so the first one with an id stays.
    if (record(TableId::course, hash)) {
        refuse_mod_course(path, "there is already a course '" + id + "'");
        return false;
    }
    const std::string surface = description->get_or("course", "surface", "tarmac");
    if (surface != "tarmac" && surface != "dirt") {
        refuse_mod_course(path, "surface is tarmac or dirt, not '" + surface + "'");
        return false;
    }
    // An existing record is needed as the pattern for the new one.
    const std::vector<ByteSpan>& courses = table(TableId::course).records;
    if (courses.empty()) {
        refuse_mod_course(path, "this disc has no course table");
        return false;
    }
    if (id.starts_with("L_")) {
        refuse_mod_course(path,
                          "a label starting L_ is a license section's, which the course lists "
                          "leave out");
        return false;
    }
    std::optional<Bytes> course_bytes;
    std::string course_path;
    for (const char* folder : kCourseFolders) {
        course_path = folder + id;
        // The first folder that has the file wins, and `course_path` keeps its path for the
        // message below.
        if ((course_bytes = read(course_path))) {
            break;
        }
    }
    if (!course_bytes) {
        refuse_mod_course(path, "no course file: put it at files/courses/US/" + id);
        return false;
    }
    if (const std::optional<std::string> fault = course_fault(*course_bytes, id)) {
        refuse_mod_course(
            path, course_path + " is not a course file the game can race on (" + *fault + ")");
        return false;
    }
    const std::string name = description->get_or("course", "name", id);
    // Fields that are not set below keep the values of the disc's first course.
    Bytes course = to_bytes(courses.front());
    // Makes room for the writes at fixed offsets below; `put_record` later brings the record to
    // the table's size.
    if (course.size() < 14) {
        course.resize(14);
    }
    store_le<std::uint64_t>(course, 0, hash);
    course[course_field::kSurface] = surface == "dirt" ? kDirtSurface : 0;
    // Records hold 16-bit references into the text pools, which `string_at` and `unistring_at`
    // follow. The id goes into the plain pool and the shown name into the encoded one.
    store_le<std::uint16_t>(course, course_field::kLabel,
                            static_cast<std::uint16_t>(strings.add(id)));
    store_le<std::uint16_t>(course, course_field::kName,
                            static_cast<std::uint16_t>(unistrings.add(name)));
    names.add(id);
    put_record(TableId::course, std::move(course));
    const auto picture = [&](const char* key) {
        return course_picture(path, description->get_or("course", key));
    };
    mod_courses.push_back(
        {id, name, picture("icon"), picture("logo"), picture("map"), picture("picture")});
    return true;
}

}  // namespace trov::data
