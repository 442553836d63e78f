#pragma once

#include <string>

#include "core/bytes/bytes.h"

namespace trov::test {

/// Ways a disc image gets damaged, each aimed at one file so that whatever reads it meets it.
enum class DiscDamage {
    cut_short,      ///< The image ends half way through the file.
    zeroed_sector,  ///< The file's first sector is zeros.
    flipped_byte,   ///< One bit of the byte in the middle of the file is flipped.
    zeroed_table,   ///< The sector of the volume's table that names the file is zeros.
};

const char* damage_name(DiscDamage damage);

/// The ISO image at `path` with one file damaged: a file of the volume by its path, or one of the
/// file system's own ("CORE.ZV3"), which the volume's table does not name. Throws
/// std::runtime_error for a file that the image lacks.
Bytes damaged_image(const std::string& path, const std::string& file, DiscDamage damage);

}  // namespace trov::test
