/*
 * Turns each replacement picture into a PNG whose name ends in our texture key. The texture is
 * found in the index by the file's name, or else by the pixels of the dump with the same name. The
 * picture then gets our alpha scale and, if it covers just a region, is set into the game's own
 * texture, which is fetched through the visitor. Each step that fails adds its own entry to the
 * report and returns nothing, so `import` just stops there and the next picture starts afresh.
 */
#include "model/texture/dump/pcsx2_import.h"

#include <map>

#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/text/strings.h"
#include "disc/mods/host_tree.h"
#include "model/texture/pack/pcsx2_name.h"
#include "model/texture/pack/picture_edit.h"

namespace trov::texture_pack {
namespace {

using Match = Pcsx2Index::Match;

/// The paths of the files below a folder.
std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> paths = collect_files(folder);
    for (std::string& path : paths) {
        path = folder + "/" + path;
    }
    return paths;
}

// Holds the index and the visitor by reference, so both must outlive it.
class Importer {
public:
    Importer(const std::string& pack_folder, const Pcsx2Index& index, std::string out_folder,
             const GameFileVisitor& visit_file)
        : index_(index), out_folder_(std::move(out_folder)), visit_file_(visit_file) {
        for (const std::string& path : files_in(pack_folder + "/dumps")) {
            // Subfolders are ignored, and of several dumps with the same file name the first one
            // listed is kept.
            dumps_.emplace(path_file_name(path), path);
        }
    }

    void import(const std::string& path) {
        name_ = path_file_name(path);
        // Mip levels are left out without a word in the report.
        if (contains(name_, "-mip")) {
            return;
        }
        const std::string stem(png_stem(name_).value_or(""));
        if (stem.empty()) {
            // Hidden files are passed over silently. Other files that are not PNG are reported,
            // but not counted in `pictures`.
            if (!name_.starts_with('.')) {
                fail("not PNG");
            }
            return;
        }
        ++report.pictures;
        const std::optional<Match> named = index_.find_name(stem);
        const std::optional<Match> match = named ? named : match_by_dump();
        const std::optional<Image> picture = match ? convert(path, *match) : std::nullopt;
        // The old stem stays in front, so two replacements for the same key get files of their
        // own.
        if (picture && save(stem + "-" + key_name(match->key) + ".png", *picture)) {
            ++report.converted;
            report.by_name += named.has_value();
        }
    }

    Pcsx2Import report;

private:
    // Returns `nullopt` so that a caller can report and give up in one statement. The entry bears
    // the name of the replacement, even when it was the dump that failed.
    std::nullopt_t fail(const std::string& reason) {
        report.failed.push_back(name_ + " (" + reason + ")");
        return std::nullopt;
    }

    std::optional<Image> read(const std::string& path, std::uint32_t max_side,
                              const char* unreadable) {
        // `max_side` limits the file size before reading as well as the picture when it is
        // decoded.
        const HostRead png = read_bounded_host_file(path, video::largest_png_file(max_side));
        if (!png.bytes) {
            return fail(std::string(unreadable) + ": " + png.reason);
        }
        try {
            return video::decode_png(*png.bytes, max_side);
        } catch (const std::exception& error) {
            return fail(error.what());
        }
    }

    std::optional<Match> match_by_dump() {
        const auto path = dumps_.find(name_);
        if (path == dumps_.end()) {
            report.not_named.push_back(name_);
            return std::nullopt;
        }
        // A dump may have twice the side allowed for a replacement, as it serves only for
        // recognition and is not saved.
        const auto dump = read(path->second, 2 * kMaxSide, "cannot read its dump");
        auto match = dump ? index_.find(dump->width, dump->height, dump->pixels) : std::nullopt;
        // A dump that could not be read is in `failed` already, so it is not listed a second time.
        if (dump && !match) {
            report.not_recognized.push_back(name_);
        }
        return match;
    }

    /// The replacement as a picture of the whole texture, with our alpha.
    std::optional<Image> convert(const std::string& path, const Match& match) {
        std::optional<Image> picture = read(path, kMaxSide, "cannot read it");
        if (!picture) {
            return std::nullopt;
        }
        picture->pixels = widened_pcsx2_pixels(std::move(picture->pixels), match.alpha);
        // A region as large as the texture is the texture, so there is nothing to compose and the
        // game file need not be read.
        if (match.region.width == match.width && match.region.height == match.height) {
            return picture;
        }
        const scene::Texture* own = texture_of(match);
        if (!own) {
            return fail("cannot read " + match.file);
        }
        const ImageView view{own->width, own->height, own->texels.pixels().data()};
        picture = compose_picture(*picture, match.region, view, Clamp{});
        return picture ? picture : fail("too large for the whole texture");
    }

    // Keeps the textures of one game file, so that replacements in a row from the same file read
    // it once. The pointer holds until a texture of another file is asked for.
    const scene::Texture* texture_of(const Match& match) {
        if (match.file != visited_file_) {
            // Set before the visit, so a file that gives no textures is not tried again for the
            // next picture. Being optional, it matches no file at first, not even one with an
            // empty name.
            visited_file_ = match.file;
            visited_.clear();
            visit_file_(match.file,
                        [&](const FileTexture& each) { visited_[each.name] = *each.texture; });
        }
        const auto found = visited_.find(match.texture);
        return found == visited_.end() ? nullptr : &found->second;
    }

    bool save(const std::string& name, const Image& picture) {
        const Bytes png = video::encode_png(picture.width, picture.height, picture.pixels);
        const bool saved =
            host_make_dir(out_folder_) && write_host_file(out_folder_ + "/" + name, png);
        if (!saved) {
            fail("could not be written");
        }
        return saved;
    }

    const Pcsx2Index& index_;
    std::string out_folder_;
    const GameFileVisitor& visit_file_;
    std::map<std::string, std::string> dumps_;  ///< Paths by file name.
    std::string name_;                          ///< Of the replacement in hand.
    std::optional<std::string> visited_file_;
    std::map<std::string, scene::Texture> visited_;
};

}  // namespace

Pcsx2Import import_pcsx2_pack(const std::string& pack_folder, const Pcsx2Index& index,
                              const std::string& out_folder, const GameFileVisitor& visit_file,
                              const ImportProgress& progress) {
    Importer importer(pack_folder, index, out_folder, visit_file);
    const std::vector<std::string> paths = files_in(pack_folder + "/replacements");
    // Runs one round more than there are pictures, so that the last report says all are done: 2
    // pictures give 0, 1 and 2 of 2, and an empty folder gives 0 of 0.
    for (std::size_t done = 0; done <= paths.size(); ++done) {
        if (progress) {
            progress(done, paths.size());
        }
        if (done < paths.size()) {
            importer.import(paths[done]);
        }
    }
    return std::move(importer.report);
}

Pcsx2Import import_pcsx2_pack(const std::string& pack_folder, const Pcsx2Index& index,
                              const std::string& out_folder, const ReadFn& read,
                              const ImportProgress& progress) {
    const GameFileVisitor visit_file = [&](const std::string& file, const TextureVisitor& visit) {
        // A file that cannot be read gives no textures, which `convert` then reports as a failure
        // of the picture that needed it.
        if (const std::optional<Bytes> data = read(file)) {
            for_each_texture(file, *data, visit);
        }
    };
    return import_pcsx2_pack(pack_folder, index, out_folder, visit_file, progress);
}

}  // namespace trov::texture_pack
