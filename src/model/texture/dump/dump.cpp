/*
 * Writes each distinct texture once, as a PNG in a folder named after the game file where it was
 * first met, and records every use for the index. `add_file` is called per game file and `finish`
 * after the last, since the index is built from the uses gathered until then. A picture already
 * written is renamed if a later use of the same key turns out to animate.
 */
#include "model/texture/dump/dump.h"

#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/text/strings.h"
#include "disc/mods/pack_files.h"
#include "video/png.h"

namespace trov::texture_pack {
namespace {

constexpr const char* kAnimatedMark = "-anim";
constexpr const char* kIndexHeader =
    "# Texture keys and where the game uses them (docs/MODDING.md \"Texture packs\").\n"
    "# key\tgame file\ttexture (picture or set - texture [- paint] [- anim: its colours animate,\n"
    "# and a replacement shows as it is])\n";

std::string picture_path(const std::string& stem, std::uint64_t key) {
    return stem + "-" + key_name(key) + ".png";
}

}  // namespace

// A failed picture does not stop the others. `*ok` is only ever cleared, so one flag can gather
// the outcome of many calls.
std::size_t Dump::add_file(const std::string& file, ByteSpan data, bool* ok) {
    const std::size_t before = total;
    // The path becomes a folder below the dump, so it is checked before anything is visited.
    bool written = stays_inside(file);
    if (written) {
        for_each_texture(
            file, data, [&](const FileTexture& texture) { written &= add_texture(file, texture); });
    }
    if (ok && !written) {
        *ok = false;
    }
    return total - before;
}

bool Dump::add_texture(const std::string& file, const FileTexture& texture) {
    const std::string label = texture.name + (texture.animated ? kAnimatedMark : "");
    std::vector<std::string>& uses = uses_[texture.key];
    uses.push_back(file + "\t" + label);
    // The key is known already, so no second picture is written, and at most the first one gets
    // its mark.
    if (uses.size() > 1) {
        return !texture.animated || mark_animated(texture.key);
    }
    // Noted before the writing, so the index lists the key even if its picture fails.
    keys_.push_back(texture.key);
    return write_picture(folder + "/" + file, label, texture);
}

bool Dump::write_picture(const std::string& directory, const std::string& label,
                         const FileTexture& texture) {
    const scene::Texture& picture = *texture.texture;
    const std::string stem = directory + "/" + label;
    const Bytes png = video::encode_png(picture.width, picture.height, picture.texels.pixels());
    if (!host_make_dir(directory) || !write_host_file(picture_path(stem, texture.key), png)) {
        return false;
    }
    ++total;
    // Only pictures without the mark are remembered, as only they may need renaming.
    if (!texture.animated) {
        plain_files_[texture.key] = stem;
    }
    return true;
}

/// A picture bears the mark as soon as any of its uses animates.
bool Dump::mark_animated(std::uint64_t key) {
    // Taking the entry out makes the rename happen once. No entry means that the picture has its
    // mark or was never written, and neither is a new failure. For the stem "a/set0-1" the mark
    // goes before the key: "a/set0-1-anim-", then the key.
    const auto plain = plain_files_.extract(key);
    return !plain || host_rename(picture_path(plain.mapped(), key),
                                 picture_path(plain.mapped() + kAnimatedMark, key));
}

bool Dump::finish() const {
    std::string text = kIndexHeader;
    // Goes by `keys_` because `uses_` has no order of its own.
    for (const std::uint64_t key : keys_) {
        for (const std::string& use : uses_.at(key)) {
            text += key_name(key) + "\t" + use + "\n";
        }
    }
    return host_make_dir(folder) && write_host_text(folder + "/textures.txt", text);
}

std::string pcsx2_serial(std::string_view serial) {
    // For example, "ABCD_123.45" becomes "ABCD-12345".
    return replace_all(replace_all(serial, ".", ""), "_", "-");
}

std::string dump_folder(std::string_view serial) {
    return std::string(kDumpsFolder) + "/" + (serial.empty() ? "disc" : pcsx2_serial(serial));
}

}  // namespace trov::texture_pack
