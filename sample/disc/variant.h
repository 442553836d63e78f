#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "disc/release/region.h"

namespace trov::sample {

/// One release of the sample disc.
struct Variant {
    std::string name;  ///< the image's file name without ".iso"
    std::string serial;
    /// As the engine will find it: ask it for `db_suffix`, `gcf_path` and `course_path`.
    RegionData region;
    /// The languages that get menus, pictures and courses; the first is the default.
    std::vector<text::Language> languages;

    bool is_pal() const { return region.region == Region::pal; }
    bool is_vexlin() const { return region.game == GameKind::vexlin; }
};

const Variant& ntsc_variant();
const Variant& pal_variant();
const Variant& vexlin_variant();
const Variant* find_variant(std::string_view name);

}  // namespace trov::sample
