#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/files/read_fn.h"
#include "disc/mods/rim_shape.h"

namespace trov {

struct IniDocument;

/// A wheel that a mod adds. `model`, `menu` and `race` are each empty, "disc:" and the name of a
/// wheel of the disc, or the host path of a file in the mod.
struct ModWheelDef {
    std::string path;  ///< of the ini file
    std::string mod;
    std::string label;
    std::string brand;
    std::string model;
    std::string menu;
    std::string race;
    std::string picture;
    std::string logo;
    bool for_sale = true;
    RimShape shape;
    std::string error;  ///< why the wheel cannot be used; empty when it can
};

/// Never throws: whatever is wrong ends up in `error`.
ModWheelDef parse_mod_wheel(std::string_view text, const std::string& path, const std::string& mod,
                            const std::string& mod_dir, bool check_files);
ModWheelDef load_mod_wheel(const std::string& path, const std::string& mod,
                           const std::string& mod_dir);
/// The wheels of the active mods, usable or not, read afresh.
std::vector<ModWheelDef> mod_wheels(const ReadFn& read);

/// The wheel that a "disc:" reference names; empty for any other text.
std::string disc_rim(std::string_view reference);
bool valid_wheel_label(std::string_view label);
/// Two brands are the same when their keys are.
std::string wheel_brand_key(std::string_view name, bool first_word_only = false);

/// A key of a mod's ini file, trimmed and without its inline "; comment"; empty when absent.
std::string value_of(const IniDocument& document, std::string_view section, std::string_view key);

}  // namespace trov
