// Livery templates and livery textures of the car behind a paint key.

#include <algorithm>

#include "core/files/bounded_read.h"
#include "data/database/car_database.h"
#include "data/database/mod_car.h"
#include "disc/mods/mod_file_limit.h"
#include "disc/vfs.h"
#include "game/paints/car_colors.h"
#include "model/car/car_file.h"
#include "model/gltf/import/plain/glb_livery.h"
#include "model/mesh/zvm1.h"
#include "model/texture/decode/texture_set.h"
#include "model/texture/pack/pack.h"
#include "model/texture/tex1.h"
#include "mods/liveries/guide_drawing.h"
#include "mods/liveries/livery_template.h"

namespace trov::race {
namespace {

constexpr std::uint32_t kLargestTextureSide = 8192;

/// The host files of a glTF mod car's views: day, evening, night, then the menus.
std::vector<Bytes> glb_files(const data::ModCar& car) {
    // Paths keep their first-seen order without duplicates, so a car that names one file for day
    // and evening has it read once. Empty paths are passed over.
    std::vector<std::string> paths;
    for (const std::string* path :
         {&car.day_model, &car.eve_model, &car.night_model, &car.menu_model}) {
        if (!path->empty() && std::ranges::find(paths, *path) == paths.end()) {
            paths.push_back(*path);
        }
    }
    std::vector<Bytes> files;
    for (const std::string& path : paths) {
        // A file that cannot be read drops out, so the list may be shorter than `paths` or empty,
        // and a position in it does not tell which view the file came from.
        if (std::optional<Bytes> bytes = read_regular_host_file(path, data::kLargestModFile)) {
            files.push_back(std::move(*bytes));
        }
    }
    return files;
}

std::optional<std::array<float, 3>> body_colour(const data::ModCar& car, int paint) {
    if (car.paints.empty()) {
        return std::nullopt;
    }
    // Paint numbers wrap round the list and negative ones count as 0: with three paints, 4 gives 4
    // % 3 = 1 and -2 gives 0. The empty list has to return first, as the modulo would divide by
    // zero.
    const std::size_t at = static_cast<std::size_t>(std::max(paint, 0)) % car.paints.size();
    return car.paints[at].color;
}

// A mod car goes by the model its database entry names. Without a mod, a database or an entry, the
// key comes back unchanged and serves as the file name itself.
std::string model_name(const data::CarDatabase* database, const data::ModCar* mod,
                       const std::string& key) {
    if (database && mod) {
        if (const data::Car* car = database->car(mod->label)) {
            return database->model_of(*car);
        }
    }
    return key;
}

// The menu model alone decides. A mod car without one is handled as a disc model by both functions
// below.
bool is_glb_car(const data::ModCar* mod) {
    return mod && !mod->menu_model.empty();
}

}  // namespace

std::optional<LiveryTemplate> make_livery_template(const Vfs& vfs,
                                                   const data::CarDatabase& database,
                                                   const std::string& key, int paint, int scale,
                                                   std::string* error) {
    const auto fail = [&](const std::string& text) -> std::optional<LiveryTemplate> {
        if (error) {
            *error = text;
        }
        return std::nullopt;
    };
    const data::ModCar* mod = mod_car_of_key(database, key);
    if (is_glb_car(mod)) {
        const std::vector<Bytes> files = glb_files(*mod);
        if (files.empty()) {
            return fail(mod->label + ": its model cannot be read");
        }
        return make_glb_livery_template(files, key, body_colour(*mod, paint), paint, scale, error);
    }
    // Without this check, a prefixed key that matches no mod would reach `model_name`, come back
    // unchanged and be looked up as a file in cars/day.
    if (!mod && key.starts_with(kModPaintKeyPrefix)) {
        return fail("no mod car " + key.substr(kModPaintKeyPrefix.size()));
    }
    const std::string model = model_name(&database, mod, key);
    const std::optional<Bytes> bytes = vfs.read("cars/day/" + model);
    if (!bytes) {
        return fail("cars/day/" + model + " cannot be read");
    }
    // This overload is handed only the model's name, so its sample text is replaced by one made
    // from the paint key, which differs from the model when the key is a mod car's.
    std::optional<LiveryTemplate> made = make_livery_template(*bytes, model, paint, scale, error);
    if (made) {
        made->ini = template_ini(key, paint);
    }
    return made;
}

std::map<std::uint64_t, scene::Texture> livery_textures(const Vfs& vfs,
                                                        const data::CarDatabase* database,
                                                        const std::string& key, int paint) {
    std::map<std::uint64_t, scene::Texture> textures;
    // Without a database no mod can be found, so a prefixed key then ends in an empty map further
    // down.
    const data::ModCar* mod = database ? mod_car_of_key(*database, key) : nullptr;
    if (is_glb_car(mod)) {
        for (const Bytes& file : glb_files(*mod)) {
            try {
                for (GlbLiveryTexture& texture :
                     glb_livery_textures(file, body_colour(*mod, paint), kLargestTextureSide)) {
                    scene::Texture made{texture.name, texture.width, texture.height,
                                        scene::Texels(std::move(texture.texels))};
                    // The first texture under a key stays. As `glb_files` lists the day view
                    // first, its copy wins over one with the same key from a later view.
                    textures.try_emplace(texture.key, std::move(made));
                }
            } catch (const std::exception&) {
                // A damaged file gives no textures; the others still count.
            }
        }
        return textures;
    }
    if (!mod && key.starts_with(kModPaintKeyPrefix)) {
        return textures;
    }
    const std::optional<Bytes> bytes = vfs.read("cars/day/" + model_name(database, mod, key));
    if (!bytes || !CarFile::is_car(*bytes)) {
        return textures;
    }
    try {
        const CarFile file = CarFile::parse(*bytes);
        const zvm1::Zvm1 zvm1 = zvm1::Zvm1::parse(file.model);
        for (const std::uint32_t offset : zvm1.texture_sets) {
            // The offset comes from the file and is held to the model's size, as `subspan` may not
            // start past the end: offset 5000 in a 4000-byte model gives an empty span at 4000.
            const ByteSpan set =
                file.model.subspan(std::min<std::size_t>(offset, file.model.size()));
            if (!Tex1::is_tex1(set)) {
                continue;
            }
            std::vector<scene::Texture> decoded;
            zvm1::decode_texture_set(set, decoded, "", paint);
            for (scene::Texture& texture : decoded) {
                // The key is worked out from the decoded pixels, so it has to be taken before the
                // texture is moved into the map.
                const std::uint64_t texture_key = texture_pack::key_of(
                    texture.width, texture.height, texture.texels.pixels().data());
                textures.try_emplace(texture_key, std::move(texture));
            }
        }
    } catch (const FormatError&) {
        // What was decoded before the damage stays.
    }
    return textures;
}

}  // namespace trov::race
