/*
 * Turns a mod's wheel ini into a wheel definition, with anything wrong recorded as text in its
 * `error` field. Values are read with trailing comments removed, model references become either
 * host paths inside the mod or a lower case disc: reference, and a chain of checks then stops at
 * the first fault. The same loading serves single ini files and the tab-separated list that names
 * the wheels of all mods. A faulty wheel is still returned, so callers must look at `error` before
 * using it.
 */
#include "disc/mods/mod_wheel.h"

#include <algorithm>
#include <cstdlib>

#include "core/documents/ini.h"
#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/text/strings.h"
#include "disc/mods/host_tree.h"
#include "disc/mods/mod_file_limit.h"

namespace trov {
namespace {

constexpr std::string_view kDiscPrefix = "disc:";
constexpr std::size_t kMaxLabelLength = 32;

/// Turns an ini file's values into host paths, and remembers the first that leaves the mod.
class ModPaths {
public:
    explicit ModPaths(const std::string& mod_dir) : mod_dir_(mod_dir) {}

    // Both kinds of slash separate parts, and only a part that is exactly two dots is refused:
    // "a\..\b.glb" fails, "a..b.glb" passes. An absolute value is still placed below the mod's
    // folder.
    std::string file(const std::string& value) {
        if (value.empty()) {
            return {};
        }
        std::string slashed = value;
        std::ranges::replace(slashed, '\\', '/');
        if (std::ranges::count(split(slashed, '/'), "..") == 0) {
            return mod_dir_ + '/' + value;
        }
        if (error_.empty()) {
            error_ = "path \"" + value + "\" leaves the mod's folder";
        }
        return {};
    }

    // Writes disc references in one form, so that later prefix tests need not care about case:
    // "Disc: ABC" becomes "disc:abc".
    std::string model(const std::string& value) {
        const std::string lower = to_lower(value);
        if (lower.starts_with(kDiscPrefix)) {
            return std::string(kDiscPrefix).append(trim(disc_rim(lower)));
        }
        return file(value);
    }

    const std::string& error() const { return error_; }

private:
    // A reference, so the folder's string must outlive this object.
    const std::string& mod_dir_;
    std::string error_;
};

/// Returns the complaint about the last value that is no number.
std::string read_shape(const IniDocument& document, RimShape& shape) {
    const std::pair<const char*, float*> fields[] = {
        {"depth", &shape.depth}, {"dish", &shape.dish}, {"lip", &shape.lip}};
    std::string error;
    for (const auto& [key, field] : fields) {
        const std::string value = value_of(document, "shape", key);
        if (value.empty()) {
            continue;
        }
        char* end = nullptr;
        const float number = std::strtof(value.c_str(), &end);
        // The number must use up the whole value: "1.5x" stops at the x and is reported. A missing
        // or faulty value leaves the field at its default.
        if (end == value.c_str() + value.size()) {
            *field = number;
        } else {
            error = std::string("shape ") + key + " \"" + value + "\" is no number";
        }
    }
    return error;
}

std::string description_fault(const ModWheelDef& wheel) {
    if (!valid_rim_shape(wheel.shape)) {
        return "shape out of range (depth 0.25 to 4, dish -0.5 to 0.5, lip 0.25 to 4)";
    }
    if (!valid_wheel_label(wheel.label)) {
        return "label \"" + wheel.label + "\": use 1-32 lower case letters, digits and _";
    }
    if (wheel.model.empty() && wheel.menu.empty() && wheel.race.empty()) {
        return "no model (model = <file>.glb)";
    }
    for (const std::string* reference : {&wheel.model, &wheel.menu, &wheel.race}) {
        // This also catches a bare "disc:", whose rim name is empty.
        if (reference->starts_with(kDiscPrefix) && !valid_wheel_label(disc_rim(*reference))) {
            return "a disc rim names no wheel (disc:<wheel>, as trov --browse wheel/ lists them)";
        }
    }
    // The brand is judged by its key, so one made only of punctuation, such as "--", counts as
    // none.
    if (wheel.for_sale && wheel_brand_key(wheel.brand).empty()) {
        return "no brand (brand = <the wheel shop maker>)";
    }
    return {};
}

std::string missing_model(const ModWheelDef& wheel, const std::string& mod_dir) {
    for (const std::string* reference : {&wheel.model, &wheel.menu, &wheel.race}) {
        const bool is_file = !reference->empty() && !reference->starts_with(kDiscPrefix);
        if (is_file && !host_path_exists(*reference)) {
            // File references were built as the mod's folder, a slash and the ini's value, so
            // cutting that length off gives back what the mod's author wrote.
            return "missing " + reference->substr(mod_dir.size() + 1);
        }
    }
    return {};
}

/// A file that is a link out of the mod is refused, as the mod scan leaves such links alone.
std::string linked_out(const ModWheelDef& wheel, const std::string& mod_dir) {
    for (const std::string* reference :
         {&wheel.model, &wheel.menu, &wheel.race, &wheel.picture, &wheel.logo}) {
        const bool is_file = !reference->empty() && !reference->starts_with(kDiscPrefix);
        // An absent picture or logo passes here, and missing_model() does not look at them, so
        // neither makes a wheel unusable by being absent.
        if (is_file && host_path_exists(*reference) && !resolves_inside(*reference, mod_dir)) {
            return "path \"" + reference->substr(mod_dir.size() + 1) + "\" leaves the mod's folder";
        }
    }
    return {};
}

}  // namespace

std::string value_of(const IniDocument& document, std::string_view section, std::string_view key) {
    std::string value = document.get(section, key).value_or("");
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A semicolon starts a comment only at the beginning or after a space: "red;blue ; note"
        // gives "red;blue". Shortening the value also ends the loop.
        if (value[i] == ';' && (i == 0 || is_space(value[i - 1]))) {
            value.resize(i);
        }
    }
    return std::string(trim(value));
}

ModWheelDef parse_mod_wheel(std::string_view text, const std::string& path, const std::string& mod,
                            const std::string& mod_dir, bool check_files) {
    const IniDocument document = IniDocument::parse(text);
    ModPaths paths(mod_dir);
    ModWheelDef wheel;
    wheel.path = path;
    wheel.mod = mod;
    const std::string label = value_of(document, "wheel", "label");
    // Without a label the ini file's own name serves, so it must then meet the rules for labels.
    wheel.label = to_lower(label.empty() ? path_stem(path) : label);
    wheel.brand = value_of(document, "wheel", "brand");
    wheel.model = paths.model(value_of(document, "wheel", "model"));
    wheel.menu = paths.model(value_of(document, "wheel", "menu"));
    wheel.race = paths.model(value_of(document, "wheel", "race"));
    wheel.picture = paths.file(value_of(document, "wheel", "picture"));
    wheel.logo = paths.file(value_of(document, "brand", "logo"));
    const std::string sale = to_lower(value_of(document, "wheel", "for_sale"));
    // A wheel is for sale unless one of these four words says otherwise; a missing key means yes.
    wheel.for_sale = sale != "no" && sale != "false" && sale != "off" && sale != "0";

    wheel.error = read_shape(document, wheel.shape);
    if (wheel.error.empty()) {
        // A refused path comes back empty, so its error is asked for first; otherwise the player
        // would read "no model" instead of the real cause.
        wheel.error = paths.error().empty() ? description_fault(wheel) : paths.error();
    }
    // The checks that touch the disk come last and only on request, so a text can be parsed
    // without its files being there.
    if (wheel.error.empty() && check_files) {
        wheel.error = missing_model(wheel, mod_dir);
    }
    if (wheel.error.empty() && check_files) {
        wheel.error = linked_out(wheel, mod_dir);
    }
    return wheel;
}

ModWheelDef load_mod_wheel(const std::string& path, const std::string& mod,
                           const std::string& mod_dir) {
    if (const std::optional<Bytes> bytes = read_regular_host_file(path, data::kLargestModFile)) {
        return parse_mod_wheel(as_text(*bytes), path, mod, mod_dir, true);
    }
    // An unreadable ini still yields an entry, which lets the fault be shown beside the mod and
    // path it belongs to.
    ModWheelDef wheel;
    wheel.path = path;
    wheel.mod = mod;
    wheel.error = "cannot be read";
    return wheel;
}

std::vector<ModWheelDef> mod_wheels(const ReadFn& read) {
    const std::optional<Bytes> list = read ? read("mods/.wheels") : std::nullopt;
    if (!list) {
        return {};
    }
    std::vector<ModWheelDef> wheels;
    for (const std::string_view line : split(as_text(*list), '\n')) {
        const std::vector<std::string_view> pieces = split(line, '\t');
        const std::vector<std::string> fields(pieces.begin(), pieces.end());
        // The fields are mod id, ini path, mod folder and an optional error. Shorter lines are
        // skipped, including the empty one after a final line break.
        if (fields.size() < 3) {
            continue;
        }
        ModWheelDef& wheel = wheels.emplace_back(load_mod_wheel(fields[1], fields[0], fields[2]));
        // The list can carry a fault that loading the ini alone does not find; a fault found by
        // loading takes precedence.
        if (wheel.error.empty() && fields.size() > 3) {
            wheel.error = fields[3];
        }
    }
    return wheels;
}

// Empty for a host path, which is how callers tell the two kinds of reference apart. The prefix
// must be in lower case, as ModPaths::model() writes it.
std::string disc_rim(std::string_view reference) {
    return std::string(reference.starts_with(kDiscPrefix) ? reference.substr(kDiscPrefix.size())
                                                          : "");
}

bool valid_wheel_label(std::string_view label) {
    return !label.empty() && label.size() <= kMaxLabelLength &&
           label.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == label.npos;
}

// Makes different spellings of a brand compare equal: "Foo Bar-2" gives "foobar2", or "foo" when
// only the first word counts. Trimming comes first, as a leading space would otherwise end that
// first word at once.
std::string wheel_brand_key(std::string_view name, bool first_word_only) {
    std::string key;
    for (const char byte : to_lower(trim(name))) {
        if (first_word_only && is_space(byte)) {
            break;
        }
        if (is_alnum(byte)) {
            key += byte;
        }
    }
    return key;
}

}  // namespace trov
