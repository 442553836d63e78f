/*
 * Offers a disc car's rim at the wheel shop through a small ini definition that points to the rim
 * on the disc. `can_export_stock_wheel` checks the rim against the disc's files,
 * `export_stock_wheel` writes the definition and, if needed, the mod's description, and
 * `remove_stock_wheel` takes them away again. They share no state: the definition file itself
 * shows that a rim is exported, and its path is built in one place so that looking, writing and
 * removing meet at the same file.
 */
#include "mods/export/stock_wheels.h"

#include "core/files/host_files.h"
#include "core/text/strings.h"
#include "disc/mods/mod_wheel.h"
#include "disc/vfs.h"
#include "mods/export/car_export.h"

namespace trov::data {
namespace {

std::string definition_path(const std::string& mod_dir, const std::string& rim) {
    return mod_dir + "/wheels/" + stock_wheel_label(rim) + ".ini";
}

// Trims as well, so " A;B " becomes "A-B" and a text of blanks comes out empty.
std::string ini_safe(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        if (c == '=' || c == ';' || c == '[' || c == ']' || c == '\n' || c == '\r') {
            c = '-';
        }
    }
    return std::string(trim(safe));
}

// Both names have to be valid: the rim's own goes into the model line, and the longer one with
// "_stock" is the label and the file name.
bool usable_rim_name(const std::string& rim) {
    return valid_wheel_label(rim) && valid_wheel_label(stock_wheel_label(rim));
}

// Returns false so that a failed check can end in a single `return`. `error` may be null.
bool fail(std::string* error, const std::string& text) {
    if (error) {
        *error = text;
    }
    return false;
}

std::string mod_description(std::string_view disc_key, const std::string& source) {
    const std::string name = ini_safe(source);
    return "[mod]\nname = Stock wheels from " + name +
           "\nversion = 1\nauthor = exported with Trovale\n; only the disc the rims are on\n"
           "discs = " +
           ini_safe(disc_key) + "\ndescription = Cars' stock wheels at the wheel shop of " + name +
           ".\n";
}

// `brand` goes in unchanged and must already be fit for an ini line; `car_name` is made so here.
std::string wheel_definition(const std::string& rim, const std::string& brand,
                             const std::string& car_name) {
    std::string text;
    if (!car_name.empty()) {
        text += "; " + ini_safe(car_name) + "'s stock wheels\n";
    }
    text += "[wheel]\nlabel = " + stock_wheel_label(rim) + "\nbrand = " + brand +
            "\nmodel = disc:" + rim + "\nfor_sale = yes\n";
    return text;
}

}  // namespace

std::string stock_wheels_mod_id(std::string_view disc_key) {
    return "wheels_" + export_suffix(disc_key);
}

std::string stock_wheel_label(std::string_view rim) {
    return std::string(rim) + "_stock";
}

bool can_export_stock_wheel(const Vfs& vfs, const std::string& rim, std::string* reason) {
    if (!usable_rim_name(rim)) {
        return fail(reason, "no rim name the wheel shop can use");
    }
    const std::string folder = vfs.wheel_dirs().race_wheels;
    // The definition's model line is "disc:" and the rim, so a rim that comes from anywhere but
    // the disc will not do.
    if (vfs.source_of(folder + rim) != "disc") {
        return fail(reason, "the disc has no rim " + rim);
    }
    // The rim "abc" would be sold as "abc_stock", so a disc wheel that already has that name rules
    // it out.
    if (vfs.source_of(folder + stock_wheel_label(rim)) == "disc") {
        return fail(reason, stock_wheel_label(rim) + " is a wheel of the disc");
    }
    return true;
}

bool stock_wheel_exported(const std::string& mod_dir, const std::string& rim) {
    // The name is checked first, so an unfit one does not become part of a path.
    return valid_wheel_label(rim) && host_path_exists(definition_path(mod_dir, rim));
}

bool export_stock_wheel(const std::string& mod_dir, std::string_view disc_key,
                        const std::string& source, const std::string& rim, const std::string& brand,
                        const std::string& car_name, std::string* error) {
    if (!usable_rim_name(rim)) {
        return fail(error, "no rim name the wheel shop can use");
    }
    // The brand is tested in the form in which it will be written, not as it was given.
    const std::string safe_brand = ini_safe(brand);
    if (wheel_brand_key(safe_brand).empty()) {
        return fail(error, "no maker to sell it under");
    }
    if (!host_make_dir(mod_dir + "/wheels")) {
        return fail(error, "cannot make " + mod_dir + "/wheels");
    }
    const std::string description = mod_dir + "/mod.ini";
    // An existing description is left alone, so a further rim just adds its definition.
    if (!host_path_exists(description) &&
        !write_host_text(description, mod_description(disc_key, source))) {
        return fail(error, "cannot write " + description);
    }
    const std::string path = definition_path(mod_dir, rim);
    if (!write_host_text(path, wheel_definition(rim, safe_brand, car_name))) {
        return fail(error, "cannot write " + path);
    }
    return true;
}

bool remove_stock_wheel(const std::string& mod_dir, const std::string& rim, std::string* error) {
    // An unfit name cannot have been exported, so there is nothing to remove and this succeeds, as
    // it does when the definition is already gone.
    if (!valid_wheel_label(rim)) {
        return true;
    }
    const std::string path = definition_path(mod_dir, rim);
    if (host_path_exists(path) && !host_remove(path)) {
        return fail(error, "cannot remove " + path);
    }
    const std::string wheels = mod_dir + "/wheels";
    // The mod is taken apart from the inside out: the wheels folder once no rim is left in it,
    // then the description, then the mod folder.
    if (host_is_directory(wheels) && host_dir_entries(wheels).empty()) {
        host_remove(wheels);
    }
    const std::vector<HostDirEntry> left = host_dir_entries(mod_dir);
    // Anything else in the folder keeps the mod. With another rim exported, "wheels" is still
    // there beside "mod.ini", so two entries are left and nothing more is removed.
    if (left.size() == 1 && !left[0].is_dir && left[0].name == "mod.ini" &&
        host_remove(mod_dir + "/mod.ini")) {
        host_remove(mod_dir);
    }
    return true;
}

}  // namespace trov::data
