#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "disc/mods/mod_info.h"
#include "disc/mods/mod_wheel.h"

namespace trov {

class Volume;

namespace texture_pack {
class PackFiles;
}

/// The volume's folders of wheel models; both end in '/'.
struct WheelDirs {
    std::string race_wheels = "wheel/";
    std::string menu_wheels = "menu/wheel/";
};

/// A mod wheel that is put together when it is read.
struct ModRim {
    std::string file;       ///< host path of the model, or empty
    std::string disc_path;  ///< game path of the model, or empty
    RimShape shape;
};

/// What the active mods lay over the disc, by game path.
struct ModIndex {
    std::map<std::string, std::string> files;    ///< to host paths
    std::map<std::string, std::string> sources;  ///< to mod ids
    std::map<std::string, ModRim> mod_rims;
    std::vector<ModWheelDef> wheel_defs;                      ///< usable or not
    std::shared_ptr<const texture_pack::PackFiles> mod_pack;  ///< null without pictures

    /// `mods` come lowest priority first; `volume` may be null.
    static ModIndex build(const std::vector<ModInfo>& mods, const Volume* volume,
                          const WheelDirs& dirs);

    /// Whether the mods or the volume supply the path.
    bool holds(const std::string& path, const Volume* volume) const;
};

}  // namespace trov
