/*
 * Installs a received package as a mod folder named after its hash. The files and a mod.ini are
 * first written to a staging folder beside the mods folder, and the finished folder is then
 * swapped into place in one step. Pictures and model images are decoded and encoded again on the
 * way. Staging is removed on success and on failure alike.
 */
#include "game/packages/install_package.h"

#include <filesystem>

#include "core/files/folder_swap.h"
#include "core/files/host_files.h"
#include "game/packages/downloaded_folder.h"
#include "game/packages/package_format.h"
#include "model/gltf/glb_reencode.h"
#include "video/png.h"

namespace trov::game {
namespace {

namespace fs = std::filesystem;

// Upper limit in pixels handed to the decoders for pictures and for the images inside models.
constexpr std::uint32_t kMaxPictureSide = 2048;

// Blanks out the characters that have a meaning in an ini file, so that a peer's text stays within
// its own line: "A=B" becomes "A B", and a line break cannot start a new key.
std::string clean(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '[' || c == ']' || c == '=') {
            c = ' ';
        }
    }
    return text;
}

// The hash goes in as it is, because install_mod_package has by then accepted it as lower-case
// hexadecimal.
std::string mod_ini(const std::string& name, const std::string& author, const std::string& hash) {
    return "[mod]\nname = " + clean(name) + " (downloaded)\nauthor = " + clean(author) +
           "\ndescription = Downloaded from an online battle. Package " + hash +
           "\npriority = -100\n";
}

std::string with_slash(const std::string& dir) {
    return dir.empty() || dir.back() == '/' ? dir : dir + "/";
}

/// The bytes that are written: pictures decoded and encoded again.
std::optional<Bytes> written_bytes(const ModPackage::File& file, std::string* error) {
    const std::string ext = extension_of(file.path);
    try {
        Bytes bytes;
        if (ext == "png") {
            const video::PngImage image = video::decode_png(file.bytes, kMaxPictureSide);
            bytes = video::encode_png(image.width, image.height, image.pixels);
        } else if (ext == "glb") {
            bytes = reencode_glb_images(file.bytes, kMaxPictureSide);
        }
        // Files of other types, such as the definition, leave the buffer empty and are written as
        // received.
        return bytes.empty() ? file.bytes : bytes;
    } catch (const std::exception& failure) {
        fail(error, file.path + ": " + failure.what());
        return std::nullopt;
    }
}

bool write_files(const ModPackage& package, const std::string& folder, std::string* error) {
    for (const ModPackage::File& file : package.files) {
        // Tested before the path is joined to the folder, so that a refused name touches nothing
        // on the disk.
        if (!safe_package_path(file.path)) {
            return fail(error, "unsafe path");
        }
        const std::string full = folder + "/" + file.path;
        // A package path may hold subfolders, as in "cars/x.ini", and these must exist before the
        // file is written.
        host_make_dir(full.substr(0, full.rfind('/')));
        const std::optional<Bytes> bytes = written_bytes(file, error);
        if (!bytes) {
            return false;
        }
        if (!write_host_file(full, *bytes)) {
            return fail(error, "cannot write " + full);
        }
    }
    return true;
}

}  // namespace

std::string staging_dir_of(const std::string& mods_dir) {
    std::string dir = mods_dir;
    // Trailing slashes go first, so that "mods/" gives "mods.staging" beside the folder and not a
    // name inside it. A lone "/" is kept.
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    return (dir.empty() ? std::string("mods") : dir) + ".staging";
}

bool move_into_place(const std::string& staged, const std::string& place, std::string* error) {
    // One step, so that a kill leaves the package installed before whole, or this one whole.
    if (const WriteResult placed = replace_folder(staged, place); !placed) {
        // The removal's own error is dropped; the failed move is what the caller hears about.
        std::error_code ignored;
        fs::remove_all(staged, ignored);
        return fail(error, "cannot move the mod into " + place);
    }
    return true;
}

std::optional<std::string> install_mod_package(const ModPackage& package, const std::string& hash,
                                               const std::string& mods_dir, const std::string& name,
                                               const std::string& author, std::string* error) {
    // Settled before any path is made, since the name becomes part of both the staging and the
    // final path.
    const std::optional<std::string> folder_name = downloaded_folder_name(hash);
    if (!folder_name) {
        fail(error, "bad package hash");
        return std::nullopt;
    }
    const std::string place = with_slash(mods_dir) + *folder_name;
    const std::string staged = staging_dir_of(mods_dir) + "/" + *folder_name;
    std::error_code ignored;
    // Clears what an interrupted install of the same package may have left, so old files do not
    // mix with the new ones.
    fs::remove_all(staged, ignored);
    if (!host_make_dir(staged)) {
        fail(error, "cannot create " + staged);
        return std::nullopt;
    }
    const bool written = write_files(package, staged, error) &&
                         (write_host_text(staged + "/mod.ini", mod_ini(name, author, hash)) ||
                          fail(error, "cannot write mod.ini"));
    // The move happens only when every file and mod.ini have been written.
    const bool placed = written && host_make_dir(mods_dir) && move_into_place(staged, place, error);
    fs::remove_all(staged, ignored);
    // Removes the staging parent only if it is empty, so another package staged there is left
    // alone.
    fs::remove(staging_dir_of(mods_dir), ignored);
    if (!placed) {
        return std::nullopt;
    }
    return place;
}

}  // namespace trov::game
