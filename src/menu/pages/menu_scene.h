#pragma once

#include "menu/files/pmb_file.h"

namespace trov {
class Vfs;
}

namespace trov::menu {

struct MenuImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;  ///< Empty when there is no picture.
};

/// One entry of a page's draw list.
struct DrawItem {
    const Element* element = nullptr;
    int layer = -1;  ///< -1 for one of the page's items.
    bool widget = false;
};

struct SceneOptions {
    /// By layer index: 0 hides, a positive value shows; otherwise the page decides.
    std::vector<int> layers;
    int focus = -1;
    bool show_items = true;
    bool show_widgets = true;
};

/// A menu layout with its pictures decoded. Loading touches no renderer, so any thread may do it.
struct MenuScene {
    std::string name;  ///< For log lines.
    PmbFile pmb;
    std::vector<MenuImage> images;  ///< The layout's own, then those that patches add.
    int bad_images = 0;

    /// Appends a picture that the layout does not hold; its index.
    int add_image(MenuImage&& image) {
        images.push_back(std::move(image));
        return static_cast<int>(images.size()) - 1;
    }

    /// Throws FormatError for a bad layout. A bad picture is only logged and counted.
    static MenuScene load(ByteSpan bytes, std::string name);
    static MenuScene load(const Vfs& vfs, const std::string& path);

    /// Both throw std::out_of_range for a page or layer that does not exist.
    bool default_layer_visible(int page, int layer) const;
    bool layer_visible(int page, int layer, const SceneOptions& options) const;

    /// Back to front; empty for a page that does not exist.
    std::vector<DrawItem> draw_list(int page, const SceneOptions& options) const;
};

/// The paths of the files in "menu/<folder>" that end with `extension`.
std::vector<std::string> list_menu_files(const Vfs& vfs, const std::string& folder,
                                         std::string_view extension);

}  // namespace trov::menu
