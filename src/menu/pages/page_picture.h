#pragma once

#include "menu/pages/menu_renderer.h"

namespace trov::menu {

/// One page over black as RGBA pixels, drawn in software on any thread; empty when SDL fails.
/// Text is drawn with the fonts of `vfs`, or with the debug font when there are none.
std::vector<std::uint32_t> render_page_rgba(const MenuScene& scene, int page,
                                            const SceneOptions& scene_options,
                                            const RenderOptions& options, int width, int height,
                                            const Vfs* vfs);

}  // namespace trov::menu
