#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace trov {
class EntryBudget;
}

namespace trov::texture_pack {

/// A file name without its ".png", in any case; nothing for another kind of file.
std::optional<std::string_view> png_stem(std::string_view name);
/// A texture key as it is spelt in file names: 16 lower-case hexadecimal digits.
std::string key_name(std::uint64_t key);
/// The key of a picture named "<key>.png" or "<anything><separator><key>.png".
std::optional<std::uint64_t> key_in_file_name(std::string_view name);
/// The canonical PCSX2 name of a picture file, whatever its case and leading zeros.
std::optional<std::string> pcsx2_lookup_name(std::string_view file_name);

/// The pictures below a host folder with their paths, depth first in name order. Links that lead
/// out of it are left out, and go to `left_out` when it is given, relative to the folder.
std::vector<std::pair<std::uint64_t, std::string>> pictures_in(
    const std::string& folder, std::vector<std::string>* left_out = nullptr);
/// Within a mod's scan: links lead nowhere out of `boundary`, and the entries read count against
/// the mod's budget.
std::vector<std::pair<std::uint64_t, std::string>> pictures_in(const std::string& folder,
                                                               const std::string& boundary,
                                                               EntryBudget& budget);
/// A PCSX2 pack's folder lies outside the mod, so it is its own boundary.
std::vector<std::pair<std::string, std::string>> pcsx2_pictures_in(const std::string& folder,
                                                                   EntryBudget& budget);

/// Which host files replace which textures. Filled on one thread, then only read; the addresses
/// of its `File`s stay valid from then on.
class PackFiles {
public:
    struct File {
        std::string path;
        std::string source;       ///< the mod that supplies it
        std::uint64_t order = 0;  ///< the mod's place, counted from 1; the higher one wins
    };

    /// The first file added for a key or name stays; these say whether this was it.
    bool add_file(std::uint64_t key, std::string path, std::string source, std::uint64_t order);
    bool add_pcsx2_file(std::string name, std::string path, std::string source,
                        std::uint64_t order);
    /// Adds the key-named pictures below a folder and returns how many were new. Links that lead
    /// out of it go to `left_out`, when given, relative to the folder.
    std::size_t add_folder(const std::string& folder, const std::string& source,
                           std::vector<std::string>* left_out = nullptr);

    const File* file_of(std::uint64_t key) const;
    const File* pcsx2_file_of(const std::string& name) const;
    /// Empty for an unknown key.
    std::string source_of(std::uint64_t key) const;

    std::size_t size() const { return by_key_.size() + by_pcsx2_.size(); }
    bool empty() const { return size() == 0; }
    bool has_key_files() const { return !by_key_.empty(); }
    bool has_pcsx2_files() const { return !by_pcsx2_.empty(); }

private:
    std::unordered_map<std::uint64_t, File> by_key_;
    std::unordered_map<std::string, File> by_pcsx2_;
};

}  // namespace trov::texture_pack
