#pragma once

// Converts a PCSX2 texture-replacement folder into a pack of key-named pictures.

#include <functional>
#include <string>
#include <vector>

#include "core/files/read_fn.h"
#include "model/texture/dump/pcsx2_index.h"

namespace trov::texture_pack {

struct Pcsx2Import {
    std::size_t pictures = 0;
    std::size_t converted = 0;
    std::size_t by_name = 0;  ///< Of those converted; the rest were recognised by their dumps.
    std::vector<std::string> not_named;       ///< Unknown names that have no dump.
    std::vector<std::string> not_recognized;  ///< Their dumps match no texture of the disc.
    std::vector<std::string> failed;          ///< Each with its reason.
};

/// Calls its second argument for every texture of a game file.
using GameFileVisitor = std::function<void(const std::string& file, const TextureVisitor&)>;
using ImportProgress = std::function<void(std::size_t done, std::size_t total)>;

/// Converts the pictures in the "replacements" of `pack_folder`, helped by its "dumps". A picture
/// that fails goes into the report, and the rest go on.
Pcsx2Import import_pcsx2_pack(const std::string& pack_folder, const Pcsx2Index& index,
                              const std::string& out_folder, const GameFileVisitor& visit_file,
                              const ImportProgress& progress = {});
Pcsx2Import import_pcsx2_pack(const std::string& pack_folder, const Pcsx2Index& index,
                              const std::string& out_folder, const ReadFn& read,
                              const ImportProgress& progress = {});

}  // namespace trov::texture_pack
