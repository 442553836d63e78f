/*
 * Gives tests a replacement pack made of PNG files in a temporary folder and makes it the current
 * pack.
 */
#pragma once

#include "disc/mods/pack_files.h"
#include "model/texture/pack/pack.h"
#include "sample/kit/picture.h"
#include "tests/support/temp_dir.h"

namespace trov::test {

inline Bytes png_of(const sample::Picture& picture) {
    return video::encode_png(picture.width, picture.height, picture.pixels);
}

inline std::uint64_t key_of(const sample::Picture& picture) {
    return texture_pack::key_of(picture.width, picture.height, picture.pixels.data());
}

/// A pack in a temporary folder, which is the current one while it exists.
class PackFolder {
public:
    // The current pack is global, so a pack left in place would change the textures of later
    // tests.
    ~PackFolder() { texture_pack::set_pack(nullptr); }

    void add(std::uint64_t key, const Bytes& png, std::uint64_t order = 1) {
        files_->add_file(key, dir_.write(texture_pack::key_name(key) + ".png", png), "mod", order);
        // Set after the file is added, because a pack without files does not become the current
        // one. Setting it again on later calls changes nothing but is needed on the first.
        texture_pack::set_pack(files_);
    }

    void add_pcsx2(const std::string& name, const Bytes& png, std::uint64_t order = 1) {
        files_->add_pcsx2_file(name, dir_.write(name + ".png", png), "mod", order);
        texture_pack::set_pack(files_);
    }

private:
    TempDir dir_;
    std::shared_ptr<texture_pack::PackFiles> files_ = std::make_shared<texture_pack::PackFiles>();
};

}  // namespace trov::test
