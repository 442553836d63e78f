#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/packages/mod_package.h"

namespace trov {
class Vfs;
}

// The byte layout that car and wheel packages share, with what differs between them.
namespace trov::game {

struct PackageFormat {
    std::string_view magic;  ///< eight bytes, the last a zero
    std::string_view not_this_kind;
    std::size_t max_files = 8;
    std::string definition_dir;  ///< "cars/"
    std::size_t max_definition = 65536;
    std::string_view one_definition;
    /// Whether the label may stand; none checks it.
    std::function<bool(const std::string&)> label_ok;
    /// Which files go first when written.
    std::function<bool(const std::string&)> written_first;
};

Bytes serialize_package(const ModPackage& package, const PackageFormat& format);
std::optional<ModPackage> parse_package(ByteSpan bytes, const PackageFormat& format,
                                        std::string* error);

/// Adds the host file at `host_path` under its path relative to `folder`; an empty path adds
/// nothing, and a file that a link puts outside `folder` none at all. Gives the relative path.
std::optional<std::string> add_host_file(ModPackage& package, const std::string& folder,
                                         const std::string& host_path, std::string* error);

/// The folder of the last scanned mod with that id; empty when none.
std::string mod_folder(const Vfs& vfs, const std::string& id);

bool fail(std::string* error, const std::string& text);

/// Whether the package holds exactly the referenced files beside its definition.
bool holds_exactly(const ModPackage& package, const ModPackage::File& definition,
                   const std::set<std::string>& referenced, std::string* error);

/// The last file with the extension "ini"; null when there is none.
const ModPackage::File* definition_of(const ModPackage& package);

}  // namespace trov::game
