#pragma once

#include <string>
#include <vector>

namespace trov {
class Vfs;
}

namespace trov::data {
class CarDatabase;
}

namespace trov::race_screen {

/// A course the race screen can run.
struct CourseEntry {
    std::string name;   ///< The course file's key.
    std::string label;  ///< Its display name; the name when the database has none.
};

/// A car the race screen can run.
struct CarEntry {
    std::string id;     ///< The car database's label.
    std::string label;  ///< Its display name; the id when the database has none.
    std::string model;  ///< Its model's file name under "cars/day/".
};

/// Where the course file lies on the disc; empty when it has none.
std::string course_path(const Vfs& vfs, const std::string& course);

/// The database's courses whose file exists, "L_" ones aside; when none, those of the built-in
/// names that the disc has.
std::vector<CourseEntry> list_courses(const data::CarDatabase& database, const Vfs& vfs);

/// The database's cars whose day model exists, by label.
std::vector<CarEntry> list_cars(const data::CarDatabase& database, const Vfs& vfs);

/// Whether the database's course list calls the course a dirt course; the last entry decides.
bool is_dirt_course(const data::CarDatabase& database, const std::string& course);

/// The position of the course of that name, else of "crestpark" when no name is given; else 0.
int course_index_of(const std::vector<CourseEntry>& courses, const std::string& name);
/// The position of the car whose id or model is that name, else of the default car; else 0.
int car_index_of(const std::vector<CarEntry>& cars, const std::string& name);

}  // namespace trov::race_screen
