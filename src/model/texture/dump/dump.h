#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "model/texture/dump/file_textures.h"

namespace trov::texture_pack {

/// Writes the game's textures as PNG files named by their keys, one per key, with an index of
/// where each is used. Players make packs from it. Belongs to one thread.
class Dump {
public:
    explicit Dump(std::string destination) : folder(std::move(destination)) {}

    /// Returns how many pictures it wrote. Clears `*ok` when something cannot be written, and for
    /// a file whose path would leave the folder.
    std::size_t add_file(const std::string& file, ByteSpan data, bool* ok = nullptr);
    /// Writes "textures.txt".
    bool finish() const;

    const std::string folder;
    std::size_t total = 0;  ///< Pictures written.

private:
    bool add_texture(const std::string& file, const FileTexture& texture);
    bool write_picture(const std::string& directory, const std::string& label,
                       const FileTexture& texture);
    bool mark_animated(std::uint64_t key);

    std::vector<std::uint64_t> keys_;  ///< In the order of their first use.
    std::unordered_map<std::uint64_t, std::vector<std::string>> uses_;
    /// For the pictures not marked as animated, their paths up to the key.
    std::unordered_map<std::uint64_t, std::string> plain_files_;
};

/// A disc's serial as PCSX2 names its folders.
std::string pcsx2_serial(std::string_view serial);
/// The folder of every disc's dump, within the user data folder.
inline constexpr const char* kDumpsFolder = "texture-dump";
/// Where a disc's dump goes, within the user data folder.
std::string dump_folder(std::string_view serial);

}  // namespace trov::texture_pack
