/*
 * Builds, serializes, parses and validates packages that hold one mod wheel. Building finds the
 * wheel among the installed definitions, adds the files it names, writes a new ini text from the
 * resulting paths and serializes the whole. Validation goes the other way: it parses the ini text
 * inside the package, compares labels, and checks the files held against the files named.
 * Serializing and parsing share one format description, so both keep to the same magic and limits.
 */
#include "game/packages/wheel_package.h"

#include <set>

#include "core/text/strings.h"
#include "disc/mods/mod_wheel.h"
#include "disc/vfs.h"
#include "game/packages/package_format.h"

namespace trov::game {
namespace {

const PackageFormat& wheel_format() {
    // Built on the first call and shared after that. The magic is given its length of 8 because it
    // ends in a NUL; without the length the view would stop after 7 characters.
    static const PackageFormat format{
        .magic = std::string_view("ZV3PKW1\0", 8),
        .not_this_kind = "not a wheel package",
        .max_files = 5,
        .definition_dir = "wheels/",
        .max_definition = 16384,
        .one_definition = "exactly one wheel definition expected",
        .label_ok = [](const std::string& label) { return valid_wheel_label(label); },
        .written_first = [](const std::string& path) { return extension_of(path) == "ini"; },
    };
    return format;
}

// Blanks out the characters that have a meaning in ini text, so a brand cannot end its line, open
// a section or start a comment. "A=[B]" becomes "A  B ", of the same length.
std::string clean(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '[' || c == ']' || c == ';' || c == '#' || c == '=') {
            c = ' ';
        }
    }
    return text;
}

// The values as the new definition will state them: a disc rim reference unchanged, or the path a
// file got in the package. Empty means that the wheel names none.
struct References {
    std::string model;
    std::string menu;
    std::string race;
    std::string picture;
    std::string logo;
};

std::string definition_text(const ModWheelDef& wheel, const References& refs) {
    std::string text = "[wheel]\nlabel = " + wheel.label + "\nbrand = " + clean(wheel.brand) + "\n";
    const std::pair<const char*, const std::string*> lines[] = {{"model", &refs.model},
                                                                {"menu", &refs.menu},
                                                                {"race", &refs.race},
                                                                {"picture", &refs.picture}};
    for (const auto& [key, value] : lines) {
        // An absent reference gets no line at all, rather than a key with an empty value.
        if (!value->empty()) {
            text += std::string(key) + " = " + *value + "\n";
        }
    }
    text += std::string("for_sale = ") + (wheel.for_sale ? "yes" : "no") + "\n";
    // This opens a new section, so it has to follow the last [wheel] key; a key written after it
    // would belong to [brand].
    if (!refs.logo.empty()) {
        text += "[brand]\nlogo = " + refs.logo + "\n";
    }
    const RimShape& shape = wheel.shape;
    // The section is left out when depth, dish and lip are exactly 1, 0 and 1. Nine significant
    // digits are enough to read any other float back unchanged.
    if (shape.depth != 1.0f || shape.dish != 0.0f || shape.lip != 1.0f) {
        text += strprintf("[shape]\ndepth = %.9g\ndish = %.9g\nlip = %.9g\n",
                          static_cast<double>(shape.depth), static_cast<double>(shape.dish),
                          static_cast<double>(shape.lip));
    }
    return text;
}

/// A disc rim stays a reference; a file of the mod joins the package.
bool reference(ModPackage& package, const std::string& folder, const std::string& value,
               std::string& out, std::string* error) {
    // An empty value is a success that leaves `out` empty, since every reference is optional here.
    if (value.empty()) {
        return true;
    }
    if (!disc_rim(value).empty()) {
        out = value;
        return true;
    }
    const auto relative = add_host_file(package, folder, value, error);
    if (!relative) {
        return false;
    }
    out = *relative;
    return true;
}

}  // namespace

Bytes serialize_wheel_package(const ModPackage& package) {
    return serialize_package(package, wheel_format());
}

std::optional<ModPackage> parse_wheel_package(ByteSpan bytes, std::string* error) {
    return parse_package(bytes, wheel_format(), error);
}

std::optional<Bytes> build_wheel_package(const Vfs& vfs, const std::string& label,
                                         std::string* error) {
    std::optional<ModWheelDef> wheel;
    // The loop does not stop at a match, so the last definition with this label and no error wins.
    for (const ModWheelDef& def : vfs.wheel_defs()) {
        if (def.label == label && def.error.empty()) {
            wheel = def;
        }
    }
    if (!wheel) {
        fail(error, label + " is not a mod wheel");
        return std::nullopt;
    }
    const std::string folder = mod_folder(vfs, wheel->mod);
    ModPackage package;
    package.label = label;
    References refs;
    // The && chain stops at the first failure, so no later call can overwrite its error text.
    // Files join the package in this same order.
    const bool referenced = reference(package, folder, wheel->model, refs.model, error) &&
                            reference(package, folder, wheel->menu, refs.menu, error) &&
                            reference(package, folder, wheel->race, refs.race, error) &&
                            reference(package, folder, wheel->picture, refs.picture, error) &&
                            reference(package, folder, wheel->logo, refs.logo, error);
    // The definition can be written only after this point, because its text uses the paths that
    // the calls above put into `refs`.
    if (!referenced) {
        return std::nullopt;
    }
    package.files.push_back({"wheels/" + label + ".ini", to_bytes(definition_text(*wheel, refs))});
    return serialize_wheel_package(package);
}

bool validate_wheel_package(const ModPackage& package, const Vfs& vfs, const std::string& label,
                            std::string* error) {
    // Three labels have to agree: the one asked for, the package's own and the one inside the
    // definition, which is compared once it has been parsed.
    if (package.label != label) {
        return fail(error, "package is for " + package.label + ", not " + label);
    }
    const ModPackage::File* definition = definition_of(package);
    if (definition == nullptr) {
        return fail(error, "no wheel definition");
    }
    const ModWheelDef wheel =
        parse_mod_wheel(as_text(definition->bytes), definition->path, "package", "", false);
    if (!wheel.error.empty()) {
        return fail(error, "definition: " + wheel.error);
    }
    if (wheel.label != package.label) {
        return fail(error, "definition names " + wheel.label + ", not " + package.label);
    }
    if (vfs.source_of("wheel/" + label) == "disc") {
        return fail(error, label + " is a wheel of this disc");
    }
    // A set, so a file named by two keys, such as one rim for both menu and race, counts once.
    // Disc rims stay out of it, as they have no file in the package.
    std::set<std::string> referenced;
    for (const std::string* value :
         {&wheel.model, &wheel.menu, &wheel.race, &wheel.picture, &wheel.logo}) {
        if (value->empty()) {
            continue;
        }
        if (const std::string rim = disc_rim(*value); !rim.empty()) {
            if (!vfs.exists("wheel/" + rim)) {
                return fail(error, "its rim " + rim + " is not on this disc");
            }
            continue;
        }
        // One leading slash is dropped, so "/wheels/a.glb" and "wheels/a.glb" mean the same file.
        referenced.insert(value->starts_with("/") ? value->substr(1) : *value);
    }
    if (!holds_exactly(package, *definition, referenced, error)) {
        return false;
    }
    for (const std::string* rim : {&wheel.model, &wheel.menu, &wheel.race}) {
        // Disc rims are skipped because they bring no file whose extension could be tested. The
        // extension is lower-cased, so "A.GLB" passes.
        if (!rim->empty() && disc_rim(*rim).empty() && extension_of(*rim) != "glb") {
            return fail(error, "rims must be .glb files");
        }
    }
    for (const std::string* picture : {&wheel.picture, &wheel.logo}) {
        if (!picture->empty() && extension_of(*picture) != "png") {
            return fail(error, "pictures must be .png files");
        }
    }
    return check_package_contents(package, error);
}

}  // namespace trov::game
