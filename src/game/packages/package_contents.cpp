#include <exception>

#include "game/packages/mod_package.h"
#include "game/packages/package_format.h"
#include "model/gltf/import/plain/glb_import.h"
#include "video/png.h"

namespace trov::game {
namespace {

constexpr std::uint32_t kMaxPictureSide = 2048;
constexpr std::size_t kMaxVertices = 500'000;
constexpr const char* kTooManyVertices = ": more than 500,000 vertices";

bool check_picture(const ModPackage::File& file, std::string* error) {
    const auto size = video::png_size(file.bytes);
    if (!size || size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
        return fail(error, file.path + ": not a PNG of at most 2048 x 2048");
    }
    try {
        video::decode_png(file.bytes, kMaxPictureSide);
    } catch (const std::exception& failure) {
        return fail(error, file.path + ": " + failure.what());
    }
    return true;
}

bool check_model(const ModPackage::File& file, std::string* error) {
    try {
        GlbOptions options;
        options.max_side = kMaxPictureSide;
        options.max_vertices = kMaxVertices;
        const scene::Model model = load_glb(file.bytes, options, file.path);
        std::size_t vertices = 0;
        for (const scene::Mesh& mesh : model.meshes) {
            vertices += mesh.vertices.size();
        }
        if (vertices > kMaxVertices) {
            return fail(error, file.path + kTooManyVertices);
        }
    } catch (const GlbTooLarge&) {
        return fail(error, file.path + kTooManyVertices);
    } catch (const std::exception& failure) {
        return fail(error, file.path + ": " + failure.what());
    }
    return true;
}

}  // namespace

bool check_package_contents(const ModPackage& package, std::string* error) {
    for (const ModPackage::File& file : package.files) {
        const std::string ext = extension_of(file.path);
        if (ext == "png" && !check_picture(file, error)) {
            return false;
        }
        if (ext == "glb" && !check_model(file, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace trov::game
