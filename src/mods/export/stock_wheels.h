#pragma once

// A disc car's stock rim offered at the wheel shop: one small wheel definition in the disc's
// stock wheels mod that names the disc's own rim, so no model is copied.

#include <string>
#include <string_view>

namespace trov {
class Vfs;
}  // namespace trov

namespace trov::data {

/// "wheels_" and the disc's export suffix.
std::string stock_wheels_mod_id(std::string_view disc_key);
/// The exported wheel's label: the rim's name and "_stock".
std::string stock_wheel_label(std::string_view rim);

bool can_export_stock_wheel(const Vfs& vfs, const std::string& rim, std::string* reason = nullptr);
bool stock_wheel_exported(const std::string& mod_dir, const std::string& rim);
/// Writes the rim's definition, and the mod's "mod.ini" when it has none.
bool export_stock_wheel(const std::string& mod_dir, std::string_view disc_key,
                        const std::string& source, const std::string& rim, const std::string& brand,
                        const std::string& car_name, std::string* error = nullptr);
/// Removes the rim's definition, and the mod when nothing else is left in it.
bool remove_stock_wheel(const std::string& mod_dir, const std::string& rim,
                        std::string* error = nullptr);

}  // namespace trov::data
