/*
 * Turns the bytes of a menu layout into a scene with decoded pictures, and a page of that scene
 * into a sorted list of what to draw. Loading from the disc reads the file and hands it to the
 * loader for bytes, while the draw list asks the visibility methods about each layer. Draw items
 * point into the scene's own pages, so a list holds only while the scene lives and its elements
 * stay in place.
 */
#include "menu/pages/menu_scene.h"

#include <algorithm>

#include "core/log/log.h"
#include "disc/vfs.h"
#include "menu/files/imgs.h"
#include "menu/pages/element_draw.h"
#include "model/texture/decode/replacement.h"

namespace trov::menu {
namespace {

MenuImage decode_image(ByteSpan set) {
    std::optional<Tex1::Image> image = decode_first_texture(set);
    if (!image) {
        throw FormatError("empty Tex1 set");
    }
    // The size and pixels are taken from `image` only after this call, so a change it makes to
    // them reaches the scene.
    texture_pack::replace_decoded(set, 0, *image);
    return {image->width, image->height, std::move(image->rgba)};
}

void add_elements(std::vector<DrawItem>& list, const std::vector<Element>& elements, int layer,
                  bool widgets) {
    for (const Element& element : elements) {
        list.push_back({&element, layer, widgets});
    }
}

void add_items(std::vector<DrawItem>& list, const Page& page, int focus) {
    for (int i = 0; i < std::ssize(page.items); ++i) {
        const Element& item = page.items[i];
        // With focus 2, item 2 is drawn as its first alternative if it has one; a focus of -1
        // matches no item. The layer keeps its default of -1.
        list.push_back({i == focus && !item.alts.empty() ? &item.alts.front() : &item});
    }
}

}  // namespace

MenuScene MenuScene::load(ByteSpan bytes, std::string name) {
    MenuScene scene{.name = std::move(name), .pmb = PmbFile::parse(bytes)};
    // Sized before decoding, so a picture that fails leaves an empty entry and those after it keep
    // their index.
    scene.images.resize(scene.pmb.images.size());
    for (std::size_t i = 0; i < scene.images.size(); ++i) {
        try {
            scene.images[i] = decode_image(scene.pmb.image_data(bytes, i));
        } catch (const std::exception& error) {
            ++scene.bad_images;
            log_message(LogLevel::warning, "%s: image %zu: %s", scene.name.c_str(), i,
                        error.what());
        }
    }
    return scene;
}

MenuScene MenuScene::load(const Vfs& vfs, const std::string& path) {
    const std::optional<Bytes> bytes = vfs.read(path);
    if (!bytes) {
        throw FormatError("cannot read " + path);
    }
    return load(*bytes, path);
}

bool MenuScene::default_layer_visible(int page, int layer) const {
    const std::vector<Layer>& layers = pmb.pages.at(page).layers;
    const std::string& layer_name = layers.at(layer).name;
    // A layer named `kDefaultLayer` shows alone; on a page without one, every layer shows but
    // those named `kHiddenLayer`.
    return find_layer(layers, kDefaultLayer) ? layer_name == kDefaultLayer
                                             : layer_name != kHiddenLayer;
}

bool MenuScene::layer_visible(int page, int layer, const SceneOptions& options) const {
    // The options may cover fewer layers than the page has: with {-1, 0}, layer 1 is hidden while
    // 0 and 2 are left to the page. A negative index becomes huge in the cast and so ends in the
    // `at` that throws.
    if (static_cast<std::size_t>(layer) < options.layers.size() && options.layers[layer] >= 0) {
        return options.layers[layer] != 0;
    }
    return default_layer_visible(page, layer);
}

std::vector<DrawItem> MenuScene::draw_list(int page, const SceneOptions& options) const {
    std::vector<DrawItem> list;
    if (page < 0 || page >= std::ssize(pmb.pages)) {
        return list;
    }
    const std::vector<Layer>& layers = pmb.pages[page].layers;
    for (int i = 0; i < std::ssize(layers); ++i) {
        if (!layer_visible(page, i, options)) {
            continue;
        }
        add_elements(list, layers[i].elements, i, false);
        if (options.show_widgets) {
            add_elements(list, layers[i].widgets, i, true);
        }
    }
    if (options.show_items) {
        add_items(list, pmb.pages[page], options.focus);
    }
    // Stable, so at equal depth the order of adding decides: lower layers first, a layer's widgets
    // over its elements, and the items on top.
    std::ranges::stable_sort(list, is_further_back,
                             [](const DrawItem& item) { return item.element->z; });
    return list;
}

std::vector<std::string> list_menu_files(const Vfs& vfs, const std::string& folder,
                                         std::string_view extension) {
    const std::string prefix = folder.empty() ? "menu/" : "menu/" + folder + "/";
    std::vector<std::string> paths;
    for (const std::string& name : vfs.list_dir(prefix)) {
        // The slash test is needed because an empty `extension` matches every name, folders
        // included.
        if (!name.empty() && !name.ends_with('/') && name.ends_with(extension)) {
            paths.push_back(prefix + name);
        }
    }
    return paths;
}

}  // namespace trov::menu
