// Writes a sample mod as a folder and as the zip archive a player would install. The garage's
// course is a copy of one of the sample disc's, read from the disc image; the body shop is made
// whole here.

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "disc/archive/zip_writer.h"
#include "disc/disc.h"
#include "disc/files/volume.h"
#include "sample/mods/body_shop_mod.h"
#include "sample/mods/sample_mod.h"
#include "sample/mods/share_mod.h"

namespace trov::sample {
namespace {

constexpr const char* kCopiedCourse = "courses/US/crestpark";
constexpr const char* kLiveryCar = "cars/day/arden_coupe";

using Files = std::vector<std::pair<std::string, Bytes>>;

/// Writes each file below `folder`.
bool write_folder(const Files& files, const std::string& folder) {
    for (const auto& [path, bytes] : files) {
        const std::string target = join_path(folder, path);
        host_make_dir(std::string(path_parent(target)));
        if (!write_host_file(target, bytes)) {
            std::fprintf(stderr, "error: cannot write %s\n", target.c_str());
            return false;
        }
    }
    return true;
}

/// Writes each file below `folder` and the archive that holds them under `name`.
bool write_files(Files files, const std::string& folder, const std::string& name,
                 const std::string& archive) {
    if (!write_folder(files, folder)) {
        return false;
    }
    std::vector<std::pair<std::string, Bytes>> entries;
    for (auto& [path, bytes] : files) {
        entries.emplace_back(name + "/" + path, std::move(bytes));
    }
    if (!write_host_file(archive, write_zip(entries))) {
        std::fprintf(stderr, "error: cannot write %s\n", archive.c_str());
        return false;
    }
    return true;
}

/// A file of the disc image; nothing, with a message, when the image or the file is missing.
std::optional<Bytes> disc_file(const std::string& disc_path, const char* path) {
    const std::unique_ptr<Disc> disc = Disc::open(disc_path);
    const Volume::Entry* entry = disc ? disc->volume().find(path) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "error: no %s on %s\n", path, disc_path.c_str());
        return std::nullopt;
    }
    return disc->volume().read(*entry);
}

bool write_mod(const std::string& disc_path, const std::string& folder,
               const std::string& archive) {
    const std::optional<Bytes> course = disc_file(disc_path, kCopiedCourse);
    return course && write_files(sample_mod_files(*course), folder, "sample_garage", archive);
}

/// The mods that online players share, as a folder to copy into a user's mods.
bool write_share_mods(const std::string& disc_path, const std::string& folder) {
    const std::optional<Bytes> coupe = disc_file(disc_path, kLiveryCar);
    if (!coupe) {
        return false;
    }
    try {
        return write_folder(share_mod_files(*coupe), join_path(folder, "sample_share"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return false;
    }
}

}  // namespace
}  // namespace trov::sample

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--body-shop") {
        return trov::sample::write_files(trov::sample::body_shop_mod_files(), argv[2],
                                         "sample_bodyshop", argv[3])
                   ? 0
                   : 1;
    }
    if (argc == 4 && std::string_view(argv[1]) == "--share") {
        return trov::sample::write_share_mods(argv[2], argv[3]) ? 0 : 1;
    }
    if (argc != 4) {
        std::puts(
            "usage: make_sample_mod <sample.iso> <folder> <archive.zip>\n"
            "       make_sample_mod --body-shop <folder> <archive.zip>\n"
            "       make_sample_mod --share <sample.iso> <folder>");
        return 1;
    }
    return trov::sample::write_mod(argv[1], argv[2], argv[3]) ? 0 : 1;
}
