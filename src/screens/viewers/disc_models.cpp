/*
 * Turns rows of the car and course viewers into models read from the disc, and builds the names
 * those rows show. Car rows live in two parallel lists, models and labels, so both must grow
 * together. A row's name decides its path in load_viewer_car(): the "mod:" prefix leads through
 * the database to a donor model, a body mod and perhaps other wheels, while other names are file
 * names under cars/day/. In both cases the body is raised after building, if the database can
 * supply a spec. Courses are picked by their index in kCourses.
 */
#include "screens/viewers/disc_models.h"

#include <cstdlib>

#include "core/bytes/format_error.h"
#include "data/database/car_database.h"
#include "disc/disc_facts.h"
#include "disc/vfs.h"
#include "model/car/body_mod.h"
#include "model/car/car_file.h"
#include "model/car/car_model.h"
#include "model/car/raised_body.h"
#include "model/course/course_model.h"
#include "sim/spec/body_lift.h"
#include "text/codec.h"

namespace trov {
namespace {

bool ends_line(std::uint8_t byte) {
    return byte == 0 || byte == '\n' || byte == '\r';
}

CarModelOptions viewer_car_options(const Vfs& vfs, const data::CarDatabase* database,
                                   const std::string& model) {
    CarModelOptions options;
    // Asks for every level of detail, so that the viewer can step through them.
    options.lod = -1;
    if (database) {
        options.wheel_layout = wheel_spec_from_database(*database, model);
    }
    // The lambda holds its own copies of the reader and the name, because the options are returned
    // and used after this function has ended.
    options.counterpart_tyre_reader = [read = vfs.reader(), model] {
        return menu_tyre(read, model);
    };
    return options;
}

// add_mod_car_rows() writes this prefix and load_viewer_car() tests for it and strips it, so both
// must use the same text.
constexpr std::string_view kModRow = "mod:";

/// Stands the body as high above the wheels as the car's stock suspension holds it.
void raise_on_suspension(scene::Model& model, const data::CarDatabase& database,
                         const std::string& label) {
    // A car without a spec keeps the height it was built with.
    if (const std::optional<sim::CarSpec> spec = sim::build_car_spec(database, label)) {
        raise_body(model, sim::body_lift(*spec));
    }
}

/// The paint a mod car is shown in.
std::int32_t viewer_paint() {
    const char* paint = std::getenv("TROV_VIEWER_PAINT");
    // Unset, or text that is no number, gives paint 0.
    return paint ? std::atoi(paint) : 0;
}

Bytes read_car_bytes(const Vfs& vfs, const std::string& model) {
    const std::string path = "cars/day/" + model;
    std::optional<Bytes> bytes = vfs.read(path);
    // A file that is there but empty counts as missing.
    if (!bytes || bytes->empty()) {
        throw FormatError("missing " + path);
    }
    // Moves the buffer out of the optional, which saves a copy of the whole file.
    return std::move(*bytes);
}

scene::Model load_viewer_mod_car(const Vfs& vfs, const data::CarDatabase* database,
                                 const std::string& label) {
    // A null database ends in the same error as an unknown label, so the code below can use both
    // pointers freely.
    const data::Car* car = database ? database->car(label) : nullptr;
    if (!car) {
        throw FormatError("no car " + label);
    }
    // The label names the mod car, the model its donor's file. The file and the tyre are found by
    // model; the wheel layout, body mod and suspension by label.
    const std::string model = database->model_of(*car);
    const Bytes bytes = read_car_bytes(vfs, model);
    CarModelOptions options;
    options.wheel_layout = wheel_spec_for_car(*database, label);
    options.body_mod = body_mod_for_car(*database, label, viewer_paint(), data::CarScene::day);
    // Declared outside the branches so that the bytes last until load_car_model() has run.
    Bytes wheel;
    if (!options.body_mod.wheel_name.empty()) {
        // A wheel file that cannot be read gives empty bytes, and wheel_data is then left unset
        // instead of failing the car.
        wheel = vfs.read("wheel/" + options.body_mod.wheel_name).value_or(Bytes{});
    }
    if (!wheel.empty()) {
        options.wheel_data = wheel;
    }
    options.counterpart_tyre_reader = [read = vfs.reader(), model] {
        return menu_tyre(read, model);
    };
    scene::Model built = load_car_model(bytes, options, label);
    raise_on_suspension(built, *database, label);
    return built;
}

}  // namespace

// Viewer rows are indices into this array, so moving a name changes what a row loads. The extern
// declaration in the header gives this const array external linkage, which it would not have by
// itself.
const std::array<std::string_view, 80> kCourses = {
    "crestpark",        "r_crestpark",      "pinehollow",      "r_pinehollow",    "widevale",
    "r_widevale",       "saltflat",         "meadow",          "r_meadow",        "orchard",
    "r_orchard",        "ridgenorth",       "r_ridgenorth",    "ridgesouth",      "r_ridgesouth",
    "harbour",          "r_harbour",        "oldtown",         "r_oldtown",       "ringroad",
    "r_ringroad",       "ringroad_dry",     "r_ringroad_dry",  "skyway",          "r_skyway",
    "downtown",         "r_downtown",       "marina",          "islanddirt",      "r_islanddirt",
    "islandtrail",      "r_islandtrail",    "slalom80r",       "r_slalom80r",     "super",
    "testcourse",       "L_downtown1",      "L_downtown2",     "L_orchard1",      "L_orchard2",
    "L_circle100_dry1", "L_circle100_wet1", "L_circle60_dry1", "L_circle60_wet1", "L_pinehollow1",
    "L_pinehollow1a",   "L_pinehollow1b",   "L_pinehollow2",   "L_pinehollow2a",  "L_pinehollow2b",
    "L_widevale1",      "L_widevale2",      "L_widevale2a",    "L_widevale2b",    "L_widevale3",
    "L_saltflat1",      "L_saltflat2",      "L_meadow1",       "L_meadow2",       "L_meadow3",
    "L_oldtown1",       "L_harbour1",       "L_harbour2",      "L_harbour3",      "L_slalom80r1",
    "L_slalom80r2",     "L_slalom80r3",     "L_slalom80r4",    "L_ridgenorth1",   "L_ridgesouth1",
    "L_ridgesouth2",    "L_islanddirt1",    "L_islanddirt2",   "L_islandtrail1",  "L_islandtrail2",
    "L_testcourse1",    "L_testcourse2",    "L_testcourse3",   "L_crestpark1",    "L_crestpark2",
};

std::vector<std::string> car_model_names(ByteSpan list) {
    std::vector<std::string> names;
    std::string line;
    for (const std::uint8_t byte : list) {
        if (!ends_line(byte)) {
            // Bytes are kept as they are, with no trimming of blanks.
            line += static_cast<char>(byte);
        } else if (!line.empty()) {
            // Stores the name and empties the line in one step, ready for the next.
            names.push_back(std::exchange(line, {}));
        }
    }
    // Keeps a last name that has no end mark after it.
    if (!line.empty()) {
        names.push_back(line);
    }
    return names;
}

std::vector<std::string> car_model_labels(const std::vector<std::string>& models,
                                          const data::CarDatabase* database) {
    std::vector<std::string> labels;
    for (const std::string& model : models) {
        const data::Car* car = database ? database->car_by_model(model) : nullptr;
        // One label is added for each model, known or not, so that an index means the same car in
        // both lists.
        labels.push_back(
            car && !car->name.empty() ? model + "  " + text::game_text_to_utf8(car->name) : model);
    }
    return labels;
}

void add_mod_car_rows(const data::CarDatabase& database, std::vector<std::string>& models,
                      std::vector<std::string>& labels) {
    for (const data::ModCar& mod : database.mod_cars) {
        const data::Car* car = database.car(mod.label);
        // A mod whose label the database lacks still gets its row, with an empty name; the error
        // comes when the row is loaded.
        const std::string name = car ? text::game_text_to_utf8(car->name) : std::string();
        models.push_back(std::string(kModRow) + mod.label);
        labels.push_back(std::string(kModRow) + mod.label + "  " + name);
    }
}

scene::Model load_viewer_car(const Vfs& vfs, const data::CarDatabase* database,
                             const std::string& model) {
    if (model.starts_with(kModRow)) {
        // Passes on what follows the prefix: "mod:abc" becomes the label "abc".
        return load_viewer_mod_car(vfs, database, model.substr(kModRow.size()));
    }
    const std::string path = "cars/day/" + model;
    const std::optional<Bytes> bytes = vfs.read(path);
    if (!bytes) {
        throw FormatError("missing " + path);
    }
    // Unlike read_car_bytes(), this tells an empty file from a missing one, so the viewer can show
    // which it is.
    if (bytes->empty()) {
        throw FormatError(path + " is an empty placeholder");
    }
    scene::Model built = load_car_model(*bytes, viewer_car_options(vfs, database, model), model);
    // The spec is found by the car's label, not its model name, so the car is looked up first.
    // Without a match the body is not raised.
    if (const data::Car* car = database ? database->car_by_model(model) : nullptr) {
        raise_on_suspension(built, *database, car->label);
    }
    return built;
}

scene::Model load_viewer_course(const Vfs& vfs, std::size_t row, bool with_lines) {
    // at() throws std::out_of_range for a row past the last course.
    const std::string name(kCourses.at(row));
    const std::string path = course_file_path(vfs, name);
    // An empty path skips the read, so an unknown course and an unreadable file give the same
    // error.
    const std::optional<Bytes> bytes = path.empty() ? std::nullopt : vfs.read(path);
    if (!bytes) {
        throw FormatError("course not found: " + name);
    }
    const course::CourseModelOptions options{.scenery = true,
                                             .backdrop = true,
                                             .course_line = true,
                                             .load_textures = true,
                                             .centre_line = with_lines};
    return course::build_course_model(*bytes, options, name);
}

}  // namespace trov
