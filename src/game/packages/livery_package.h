#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov {
class Vfs;
}
namespace trov::data {
class CarDatabase;
}

// A player's livery as a package that rides along with its car: a "livery.ini" and the pictures
// it paints, installed on other machines into the mod "downloaded_liveries".
namespace trov::game {}  // namespace trov::game

namespace trov::race {
struct CustomPaint;
}

namespace trov::game {

struct LiveryPackage {
    struct File {
        std::string name;
        Bytes bytes;
    };

    std::vector<File> files;
};

inline constexpr std::uint32_t kMaxLiveryBytes = 0x1010000;

/// The package of one of the player's liveries: its "livery.ini" and each picture cut down to
/// what it paints over the car's own texture. Only files that lie inside the livery's folder are
/// read; a link that leads out is left out, logged, and named in `left_out` (relative to the
/// folder) when it is given. `database` may be null.
std::optional<Bytes> build_livery_package(const race::CustomPaint& paint, const Vfs& vfs,
                                          std::string* error, const data::CarDatabase* database,
                                          std::vector<std::string>* left_out = nullptr);

Bytes serialize_livery_package(const LiveryPackage& package);
std::optional<LiveryPackage> parse_livery_package(ByteSpan bytes, std::string* error);

/// Whether this player can show the livery on the car whose paint key is `expected_model` (empty
/// skips that comparison). `database` may be null.
bool validate_livery_package(const LiveryPackage& package, const Vfs& vfs,
                             const std::string& expected_model, std::string* error,
                             const data::CarDatabase* database);

/// The custom-paint livery id under which an installed package is found.
std::string downloaded_livery_id(const std::string& hash);

/// Gives the folder it was installed into. The folder is put together beside the mods folder and
/// moved in whole.
std::optional<std::string> install_livery_package(const LiveryPackage& package,
                                                  const std::string& hash,
                                                  const std::string& mods_dir,
                                                  const std::string& sender, std::string* error);

}  // namespace trov::game
