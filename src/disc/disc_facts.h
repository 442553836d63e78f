#pragma once

#include <string>
#include <string_view>

#include "core/files/read_fn.h"
#include "disc/release/region.h"

namespace trov {

class Vfs;

/// Facts about the disc behind a reader function. A reader that is empty, or that does not serve
/// the synthetic files, counts as an NTSC-U disc.
RegionData region_data(const ReadFn& read);
text::Language language_of(const ReadFn& read);
std::string disc_key_of(const ReadFn& read);

/// Where a course file lies, preferring the current language's folder; empty when nowhere.
std::string course_file_path(const Vfs& vfs, std::string_view name);

}  // namespace trov
