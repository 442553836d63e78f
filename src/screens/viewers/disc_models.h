#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/scene/scene.h"

namespace trov {

class Vfs;

namespace data {
class CarDatabase;
}

/// The names of the car models in a "cars/.list": one a line, lines ending at NUL, LF or CR;
/// empty lines are dropped.
std::vector<std::string> car_model_names(ByteSpan list);

/// The list rows of the car viewer: each model name, followed by two blanks and the car's name
/// where the database knows it. `database` may be null.
std::vector<std::string> car_model_labels(const std::vector<std::string>& models,
                                          const data::CarDatabase* database);

/// After the disc's models, one row for each of the database's mod cars: "mod:" + its label,
/// shown with its name.
void add_mod_car_rows(const data::CarDatabase& database, std::vector<std::string>& models,
                      std::vector<std::string>& labels);

/// A row's race model as the viewer shows it. A disc car has every level of detail and the wheels
/// sized by the database where it has the car; a mod car ("mod:" + label) is its donor's model as
/// the day's race shows it, in paint TROV_VIEWER_PAINT (else 0). `database` may be null. Throws
/// FormatError.
scene::Model load_viewer_car(const Vfs& vfs, const data::CarDatabase* database,
                             const std::string& model);

/// The game's courses, in the order the course viewer lists them.
extern const std::array<std::string_view, 80> kCourses;

/// The scenery of a course of `kCourses`, with the AI line and the road's centre line as ribbons
/// when `with_lines`. Throws FormatError, "course not found: " and the name for a course that the
/// disc lacks.
scene::Model load_viewer_course(const Vfs& vfs, std::size_t row, bool with_lines);

}  // namespace trov
