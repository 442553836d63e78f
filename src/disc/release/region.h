#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes/bytes.h"
#include "disc/release/language.h"

namespace trov {

enum class Region : std::int32_t { ntsc_j, ntsc_u, pal };

/// The first game, or its Vexlin edition.
enum class GameKind : std::int32_t { zv3, vexlin };

/// "jp", "us" or "eu".
const char* region_key(Region region);
const char* region_name(Region region);
std::optional<Region> region_from_key(std::string_view key);
const char* game_name(GameKind game);

/// The data files that a disc's program names.
struct ProgramFiles {
    /// What stands between "database/paramdb" and ".db".
    std::optional<std::string> db_suffix;
    /// The product configuration files, in order of first appearance.
    std::vector<std::string> gcfs;

    GameKind game() const;
    std::string gcf_for(text::Language language) const;
};

/// Both look for whole C strings in the decoded program.
std::optional<Region> region_of_program(ByteSpan image);
ProgramFiles files_of_program(ByteSpan image);

/// A disc's region, and whatever the disc does differently from that region's defaults.
struct RegionData {
    Region region = Region::ntsc_u;
    GameKind game = GameKind::zv3;
    std::optional<std::string> db;   ///< database suffix, when not the region's own
    std::optional<std::string> gcf;  ///< configuration path, when not the region's own
    bool gcfs_per_language = false;

    static RegionData of_program(Region region, const ProgramFiles& files);
    /// The inverse of `to_text`; none unless the first line is a region key.
    static std::optional<RegionData> from_text(std::string_view text);
    std::string to_text() const;

    std::string db_suffix() const;
    std::string gcf_path() const;
    text::Language default_language() const;
    std::vector<text::Language> languages() const;
    /// The name of the menus' root page.
    std::string language_page() const;
    std::string course_path(std::string_view name, text::Language language) const;

    bool operator==(const RegionData&) const = default;
};

/// The disc's languages that pass `test`; failing that, any language that does.
std::vector<text::Language> playable_languages(const RegionData& data,
                                               const std::function<bool(text::Language)>& test);
text::Language choose_language(const RegionData& data, const std::vector<text::Language>& available,
                               std::optional<text::Language> saved);

}  // namespace trov
