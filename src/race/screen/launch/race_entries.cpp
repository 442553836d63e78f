/*
 * Builds the lists of courses and cars that can be run by checking the database's entries against
 * the files on the disc, and finds a name's position in those lists. The positions hold only for
 * the list they were looked up in.
 */
#include "race/screen/launch/race_entries.h"

#include <algorithm>
#include <array>

#include "data/database/car_database.h"
#include "disc/disc_facts.h"
#include "disc/vfs.h"

namespace trov::race_screen {
namespace {

constexpr std::array<const char*, 7> kBuiltInCourses = {
    "crestpark", "pinehollow", "widevale", "saltflat", "meadow", "harbour", "oldtown"};
constexpr const char* kDefaultCourse = "crestpark";
constexpr const char* kDefaultCar = "arden_coupe_99";

std::string or_else(const std::string& text, const std::string& fallback) {
    return text.empty() ? fallback : text;
}

}  // namespace

// A course that the database does not list counts as not dirt.
bool is_dirt_course(const data::CarDatabase& database, const std::string& course) {
    constexpr std::uint8_t kDirtSurface = 2;
    bool dirt = false;
    for (const data::Course& entry : database.courses) {
        if (entry.label == course) {
            dirt = entry.surface == kDirtSurface;
        }
    }
    return dirt;
}

std::string course_path(const Vfs& vfs, const std::string& course) {
    return course_file_path(vfs, course);
}

std::vector<CourseEntry> list_courses(const data::CarDatabase& database, const Vfs& vfs) {
    std::vector<CourseEntry> courses;
    for (const data::Course& course : database.courses) {
        if (!course.label.starts_with("L_") && !course_path(vfs, course.label).empty()) {
            courses.push_back({course.label, or_else(course.name, course.label)});
        }
    }
    // The built-in names step in whenever no database course passed the filter, so also when the
    // database has courses but none of their files is there.
    if (courses.empty()) {
        for (const char* name : kBuiltInCourses) {
            if (!course_path(vfs, name).empty()) {
                courses.push_back({name, name});
            }
        }
    }
    return courses;
}

std::vector<CarEntry> list_cars(const data::CarDatabase& database, const Vfs& vfs) {
    std::vector<CarEntry> cars;
    for (const data::Car& car : database.cars) {
        const std::string model = database.model_of(car);
        if (!model.empty() && vfs.exists("cars/day/" + model)) {
            cars.push_back({car.label, or_else(car.name, car.label), model});
        }
    }
    // Sorted by the name shown, not the id; cars that share a name keep their database order.
    std::ranges::stable_sort(cars, {}, &CarEntry::label);
    return cars;
}

// 0 means the first course, a name not found or an empty list alike, so check that the list has
// entries before indexing with it.
int course_index_of(const std::vector<CourseEntry>& courses, const std::string& name) {
    const std::string wanted = or_else(name, kDefaultCourse);
    const auto found = std::ranges::find(courses, wanted, &CourseEntry::name);
    return found == courses.end() ? 0 : static_cast<int>(found - courses.begin());
}

int car_index_of(const std::vector<CarEntry>& cars, const std::string& name) {
    const std::string wanted = or_else(name, kDefaultCar);
    // The first car in list order that matches either way wins, so a car whose model matches comes
    // before a later one whose id does.
    const auto found = std::ranges::find_if(
        cars, [&](const CarEntry& car) { return car.id == wanted || car.model == wanted; });
    return found == cars.end() ? 0 : static_cast<int>(found - cars.begin());
}

}  // namespace trov::race_screen
