#pragma once

#include <string>

namespace trov::texture_pack {

/// Makes a mod that points at a PCSX2 pack where it lies, unless there is one already, and returns
/// the name of the mod's folder. `serial` is in PCSX2's form, or empty. On failure the name is
/// empty and `error` tells the player why.
std::string register_pcsx2_pack(const std::string& mods_folder, std::string pack_folder,
                                const std::string& serial, std::string& error);

}  // namespace trov::texture_pack
