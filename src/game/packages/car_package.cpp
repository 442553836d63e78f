/*
 * Packs an installed mod car into a package for sharing and judges a package received from a peer.
 * Building goes from the database entry to the mod's folder, collects the files the car names and
 * serializes them. Validation runs the other way: it finds and parses the definition, checks its
 * values, compares its references with the files present, and checks their contents last. Both
 * directions use the one format from car_format, and a failure leaves its reason in the error
 * string.
 */
#include "game/packages/car_package.h"

#include <cmath>
#include <set>

#include "data/database/car_database.h"
#include "data/mod_files/mod_car_def.h"
#include "game/packages/package_format.h"

namespace trov::game {
namespace {

constexpr std::size_t kMaxRawValues = 64;
// In millimetres, and applied to both raising and lowering the body.
constexpr float kMaxBodyOffset = 500;

// The format is built on the first call and shared afterwards, so writer and reader work with the
// same limits.
const PackageFormat& car_format() {
    static const PackageFormat format{
        .magic = std::string_view("ZV3PKG1\0", 8),
        .not_this_kind = "not a car package",
        .max_files = 8,
        .definition_dir = "cars/",
        .max_definition = 65536,
        .one_definition = "exactly one car definition expected",
        .label_ok = {},
        .written_first =
            [](const std::string& path) {
                return path.starts_with("cars/") && extension_of(path) == "ini";
            },
    };
    return format;
}

// An absent value passes, since the definition simply does not set it. A present one must be
// finite and inside the range, both ends included: for a front weight share of 20 to 80, 80 passes
// and 80.5 fails.
template <typename T>
bool within(const std::optional<T>& value, double low, double high) {
    if (!value) {
        return true;
    }
    const double v = static_cast<double>(*value);
    // Infinities and NaN are refused before the range is looked at.
    return std::isfinite(v) && v >= low && v <= high;
}

/// The first implausible entry of the definition, by its name; empty when every one passes.
std::string implausible(const data::ModCarDef& d) {
    struct Entry {
        const char* name;
        bool ok;
    };
    // All entries are evaluated first, and their order decides which name is reported: a weight of
    // 200 kg together with a drag coefficient of 3 is reported as "weight".
    const Entry entries[] = {
        {"weight", within(d.weight_kg, 300, 5000)},
        {"dimensions", within(d.length_mm, 2000, 7000) && within(d.width_mm, 1200, 2700) &&
                           within(d.height_mm, 800, 2600)},
        {"wheelbase / track", within(d.wheelbase_mm, 1500, 4500) &&
                                  within(d.front_track_mm, 1000, 2400) &&
                                  within(d.rear_track_mm, 1000, 2400)},
        {"weight distribution", within(d.front_weight_pct, 20, 80)},
        {"aerodynamics", within(d.cd, 0.1, 1.5) && within(d.frontal_area_m2, 0.8, 6.0)},
        {"ride height", within(d.ride_height_mm, 30, 400)},
        {"power / torque", within(d.power_kw, 1, 1500) && within(d.torque_nm, 1, 3000) &&
                               within(d.rated_kw, 1, 1500)},
        {"engine speed", within(d.max_rpm, 1000, 25000) && within(d.idle_rpm, 0, 3000) &&
                             within(d.base_rpm, 0, 25000)},
        {"regeneration", within(d.regen_kw, 0, 1000) && within(d.regen_torque_nm, 0, 3000) &&
                             within(d.regen_g, 0, 1.5)},
        {"motor inertia", within(d.motor_inertia, 0, 10)},
        {"output factor", within(d.output_pct, 50, 200)},
        {"torque split", within(d.front_torque_pct, 0, 100)},
        {"final drive", within(d.final_drive, 1, 15) && within(d.reverse, 0.5, 8)},
        {"tyre grip", within(d.grip_pct, 50, 150)},
        {"motor sound", within(d.whine_order, 0, 200) && within(d.whine_level, 0, 4) &&
                            within(d.inverter_level, 0, 4)},
        {"raw values", d.pokes.size() <= kMaxRawValues},
        {"body offset", std::fabs(d.lower_mm) <= kMaxBodyOffset},
    };
    for (const Entry& entry : entries) {
        if (!entry.ok) {
            return entry.name;
        }
    }
    return {};
}

bool gears_plausible(const data::ModCarDef& d) {
    // One ratio outside 0.2 to 20 fails the whole set; a definition without gears passes.
    for (const float ratio : d.gears) {
        if (!within(std::optional<float>(ratio), 0.2, 20)) {
            return false;
        }
    }
    return true;
}

bool curve_plausible(const data::ModCarDef& d) {
    // Each point needs 0 to 25000 rpm and a torque of 0 to 3000, the same upper limits as the peak
    // values above; an empty curve passes.
    for (const auto& [rpm, torque] : d.curve) {
        if (!within(std::optional<float>(rpm), 0, 25000) ||
            !within(std::optional<float>(torque), 0, 3000)) {
            return false;
        }
    }
    return true;
}

/// The definition as far as a receiver may trust it.
bool check_definition(const data::ModCarDef& def, const ModPackage& package,
                      const data::CarDatabase& database, std::string* error) {
    // validate_mod_package has already matched the package to the requested label, so after this
    // test all three labels agree.
    if (def.label != package.label) {
        return fail(error, "definition names " + def.label + ", not " + package.label);
    }
    // Both name host files outside the mod, which the car would then read.
    if (!def.records.empty() || !def.bank.empty()) {
        return fail(error, "a shared car may not name a records file or a sound bank");
    }
    // The donor is looked up in the receiver's database, so the same package can pass on one
    // machine and fail on another.
    if (database.car(def.donor) == nullptr) {
        return fail(error, "its donor car " + def.donor + " is not on this disc");
    }
    if (const std::string name = implausible(def); !name.empty()) {
        return fail(error, "implausible " + name);
    }
    if (!gears_plausible(def)) {
        return fail(error, "implausible gear ratio");
    }
    if (!curve_plausible(def)) {
        return fail(error, "implausible torque curve");
    }
    // These names are file references too, and are refused here before the references are resolved
    // and compared with the package.
    for (const std::string& name : data::model_files_of(def)) {
        if (!safe_package_path(name)) {
            return fail(error, "unsafe reference '" + name + "'");
        }
    }
    return true;
}

bool check_references(const data::ModCarDef& def, const ModPackage& package,
                      const ModPackage::File& definition, std::string* error) {
    // The body for the menu and for each time of day is taken after resolving, so the names
    // compared are the ones resolve_model_files settles on.
    const data::ModelFiles models = data::resolve_model_files(def);
    const std::string pictures[] = {def.picture, def.thumb, def.logo};
    const std::string bodies[] = {models.menu, models.day, models.eve, models.night};
    // A set, so that a file named twice, say as both picture and thumb, is expected once in the
    // package.
    std::set<std::string> referenced;
    for (const auto& group : {std::vector<std::string>(std::begin(pictures), std::end(pictures)),
                              std::vector<std::string>(std::begin(bodies), std::end(bodies))}) {
        for (const std::string& name : group) {
            // An empty name means the definition has no such file.
            if (name.empty()) {
                continue;
            }
            if (!safe_package_path(name)) {
                return fail(error, "unsafe reference '" + name + "'");
            }
            referenced.insert(name);
        }
    }
    // Checks the package against the collected names, so it must come after both groups have been
    // added.
    if (!holds_exactly(package, definition, referenced, error)) {
        return false;
    }
    for (const std::string& body : bodies) {
        // The extension matters because it selects how a file is handled on installation: .glb and
        // .png files are encoded again there.
        if (!body.empty() && extension_of(body) != "glb") {
            return fail(error, "the body must be a .glb file");
        }
    }
    for (const std::string& picture : pictures) {
        if (!picture.empty() && extension_of(picture) != "png") {
            return fail(error, "pictures must be .png files");
        }
    }
    return true;
}

}  // namespace

Bytes serialize_mod_package(const ModPackage& package) {
    return serialize_package(package, car_format());
}

std::optional<ModPackage> parse_mod_package(ByteSpan bytes, std::string* error) {
    return parse_package(bytes, car_format(), error);
}

std::optional<Bytes> build_mod_package(const data::CarDatabase& database, const Vfs& vfs,
                                       const std::string& label, std::string* error) {
    const data::ModCar* car = database.mod_car(label);
    if (car == nullptr) {
        fail(error, label + " is not a mod car");
        return std::nullopt;
    }
    // Such a car is refused before any file is read.
    if (car->from_records) {
        fail(error,
             label + " was exported from a disc: players who want it export it from their own");
        return std::nullopt;
    }
    // The folder is looked up by the name of the mod the car belongs to, not by the car's label.
    const std::string folder = mod_folder(vfs, car->mod);
    if (folder.empty()) {
        fail(error, "the mod of " + label + " is not installed");
        return std::nullopt;
    }
    ModPackage package;
    package.label = label;
    // The definition goes in first, then the pictures, then the models. One file that cannot be
    // added abandons the whole package, so a partial one is not returned.
    for (const std::string* path :
         {&car->definition, &car->picture, &car->thumb, &car->logo, &car->menu_model,
          &car->day_model, &car->eve_model, &car->night_model}) {
        if (!add_host_file(package, folder, *path, error)) {
            return std::nullopt;
        }
    }
    return serialize_mod_package(package);
}

bool validate_mod_package(const ModPackage& package, const data::CarDatabase& database,
                          const std::string& label, std::string* error) {
    // Comes first, so that a package for another car is turned down before its definition is
    // parsed.
    if (package.label != label) {
        return fail(error, "package is for " + package.label + ", not " + label);
    }
    const ModPackage::File* definition = definition_of(package);
    if (definition == nullptr) {
        return fail(error, "no car definition");
    }
    std::string why;
    // The parser's own reason is kept apart and passed on with a prefix.
    const auto def = data::parse_mod_car(as_text(definition->bytes), &why);
    if (!def) {
        return fail(error, "definition: " + why);
    }
    // The order counts: the first failing check stops the rest and its message is the one
    // reported. Values come before references, and the file contents are looked at last.
    return check_definition(*def, package, database, error) &&
           check_references(*def, package, *definition, error) &&
           check_package_contents(package, error);
}

}  // namespace trov::game
