#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/sdl/texture.h"
#include "menu/pages/menu_renderer.h"

namespace trov {

class Ui;
class Vfs;
class MenuInput;

/// One menu layout composed page by page, with switches for its layers, the focused item and the
/// renderer's outlines. Main thread only; the renderer must outlive the open scene's use.
class LayoutView {
public:
    /// Throws FormatError for a bad layout.
    void open(const Vfs& vfs, const std::string& path, menu::MenuRenderer& renderer);
    void close(menu::MenuRenderer& renderer);

    void update(const MenuInput& input);
    /// A page by its name, else by its number.
    void go_to(const std::string& page_text);
    /// Keeps the page and the focus on ones that exist.
    void limit();
    void draw(Ui& ui, menu::MenuRenderer& renderer, const std::string& path);

    int page_count() const;
    /// What the layer cursor's layer shows now, overrides and focus included.
    bool layer_shown(int index) const;

    int page = 0;
    int focus = -1;
    int layer = 0;
    std::vector<int> overrides;  ///< per layer: -1 the page decides, 0 hidden, 1 shown
    menu::RenderOptions render_options{.widget_outlines = true};
    bool four_three = true;

private:
    menu::SceneOptions scene_options() const;
    const menu::Page* current_page() const;
    void step_page(int step);
    void step_layer(const MenuInput& input);
    void flip_layer();
    void draw_panel(Ui& ui) const;
    void draw_page(Ui& ui, menu::MenuRenderer& renderer);

    std::unique_ptr<menu::MenuScene> scene_;
    sdl::Texture target_;
};

}  // namespace trov
