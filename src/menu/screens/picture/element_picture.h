#pragma once

#include "menu/files/element.h"
#include "menu/pages/menu_scene.h"

namespace trov::menu::screens {

/// The element's own picture in the scene being drawn; none when it has none or it is empty.
inline const menu::MenuImage* element_picture(const menu::MenuScene* scene,
                                              const menu::Element& element) {
    if (!scene || !element.image || element.image->index >= scene->images.size()) {
        return nullptr;
    }
    const menu::MenuImage& image = scene->images[element.image->index];
    return image.pixels.empty() ? nullptr : &image;
}

}  // namespace trov::menu::screens
