/*
 * Shows one page of a loaded menu layout beside a panel listing its layers. The page is composed
 * at 640x448 in an off-screen target, then scaled into the space right of the panel.
 * scene_options() feeds both the visibility marks and the renderer, so the two work from the same
 * overrides and focus. update() ends with limit(), and code that calls go_to() or sets the focus
 * itself needs limit() too.
 */
#include "screens/menu_viewer/layout_view.h"

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cstdlib>

#include "app/ui/colors.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr float kPageWidth = 640;
constexpr float kPageHeight = 448;
constexpr std::size_t kLongestPageName = 24;
constexpr std::size_t kShortPageName = 22;

constexpr Color kRow = colors::kHover;

// Names of 24 characters or more become 22 plus "~", so a title is never longer than 23.
std::string page_title(const std::string& name) {
    return name.size() >= kLongestPageName ? name.substr(0, kShortPageName) + "~" : name;
}

}  // namespace

void LayoutView::open(const Vfs& vfs, const std::string& path, menu::MenuRenderer& renderer) {
    // The old scene goes before the load, so if that throws, the view is empty and the renderer
    // keeps no pointer to a scene this view has freed.
    close(renderer);
    scene_ = std::make_unique<menu::MenuScene>(menu::MenuScene::load(vfs, path));
    // The renderer is handed a plain pointer, while scene_ keeps ownership. The outline and 4:3
    // switches are not reset below, so they carry over to the next layout.
    renderer.set_scene(scene_.get());
    page = 0;
    focus = -1;
    layer = 0;
    overrides.clear();
}

void LayoutView::close(menu::MenuRenderer& renderer) {
    // Detach before freeing, or the renderer would be left with a dangling pointer. A scene set by
    // someone else is left alone.
    if (scene_ && renderer.scene() == scene_.get()) {
        renderer.set_scene(nullptr);
    }
    scene_.reset();
    target_.reset();
}

int LayoutView::page_count() const {
    return scene_ ? static_cast<int>(scene_->pmb.pages.size()) : 0;
}

const menu::Page* LayoutView::current_page() const {
    // Null without a scene or when page is out of range, which can happen between go_to() and
    // limit().
    return page >= 0 && page < page_count() ? &scene_->pmb.pages[page] : nullptr;
}

menu::SceneOptions LayoutView::scene_options() const {
    return {.layers = overrides, .focus = focus, .show_items = true, .show_widgets = true};
}

bool LayoutView::layer_shown(int index) const {
    const menu::Page* shown = current_page();
    if (!shown || index < 0 || index >= static_cast<int>(shown->layers.size())) {
        return false;
    }
    return scene_->layer_visible(page, index, scene_options());
}

void LayoutView::update(const MenuInput& input) {
    if (const int step = input.horizontal()) {
        step_page(step);
    }
    // May step outside the items for a moment; limit() brings it back to between -1, no focus, and
    // the last item.
    focus += input.vertical();
    step_layer(input);
    if (input.was_pressed(PadButton::Circle)) {
        render_options.widget_outlines = !render_options.widget_outlines;
    }
    if (input.was_pressed(PadButton::Cross)) {
        render_options.outlines = !render_options.outlines;
    }
    if (input.was_pressed(PadButton::Select)) {
        four_three = !four_three;
    }
    limit();
}

void LayoutView::step_page(int step) {
    if (page_count() == 0) {
        return;
    }
    page = wrap_index(page + step, page_count());
    // Focus, layer and overrides are indices into the old page, so keeping them would hide or
    // select unrelated things on the new one.
    focus = -1;
    layer = 0;
    overrides.clear();
}

void LayoutView::step_layer(const MenuInput& input) {
    const menu::Page* shown = current_page();
    const int layers = shown ? static_cast<int>(shown->layers.size()) : 0;
    if (layers == 0) {
        return;
    }
    // L1 wins if both are pressed. Square is tested afterwards, so it flips the layer the cursor
    // has just reached.
    if (input.was_pressed(PadButton::L1)) {
        layer = wrap_index(layer - 1, layers);
    } else if (input.was_pressed(PadButton::R1)) {
        layer = wrap_index(layer + 1, layers);
    }
    if (input.was_pressed(PadButton::Square)) {
        flip_layer();
    }
}

// Needs a current page with at least one layer, which step_layer() has checked.
void LayoutView::flip_layer() {
    const std::size_t layers = current_page()->layers.size();
    if (overrides.size() < layers) {
        // Layers not yet touched get -1, which leaves them to the page. Hiding the second of three
        // layers gives -1, 0, -1.
        overrides.resize(layers, -1);
    }
    // Stores the opposite of what is shown now, so repeated flips alternate between 0 and 1; only
    // a page change or a new layout brings back -1.
    overrides[layer] = layer_shown(layer) ? 0 : 1;
}

void LayoutView::go_to(const std::string& page_text) {
    const int named = scene_ ? scene_->pmb.find_page(page_text) : -1;
    // The number counts from 0, so "3" is the page the panel calls 4. Text that is neither a name
    // nor a number gives page 0.
    page = named >= 0 ? named : std::atoi(page_text.c_str());
}

void LayoutView::limit() {
    const int pages = page_count();
    // The page is settled first, because the bounds for focus and layer come from it.
    page = std::clamp(page, 0, std::max(pages - 1, 0));
    const menu::Page* shown = current_page();
    const int items = shown ? static_cast<int>(shown->items.size()) : 0;
    focus = std::clamp(focus, -1, items - 1);
    if (shown) {
        layer = std::clamp(layer, 0, std::max(static_cast<int>(shown->layers.size()) - 1, 0));
    }
}

void LayoutView::draw(Ui& ui, menu::MenuRenderer& renderer, const std::string& path) {
    ui.header("MENU VIEWER", path);
    draw_panel(ui);
    if (current_page()) {
        draw_page(ui, renderer);
    }
    ui.footer(
        "{Left/Right} page  {Up/Down} focus  {Cross} outline  {Circle} widget  {Select} 4:3  "
        "{Start} font  {Triangle} back");
}

void LayoutView::draw_panel(Ui& ui) const {
    ui.fill(4, 24, 196, 312, colors::kPanel);
    ui.text(10, 30, strprintf("Page %d/%d", page + 1, page_count()), colors::kDim);
    const menu::Page* shown = current_page();
    if (!shown) {
        return;
    }
    ui.text(10, 42, page_title(shown->name), colors::kAccent);
    ui.text(10, 58, "Layers ({L1}/{R1}, {Square}):", colors::kDim);
    float y = 70;
    // Rows start at 70 and are 12 apart, so at most 17 layers are listed, the last at 262. This
    // leaves room for the focus and image lines below.
    for (int i = 0; i < static_cast<int>(shown->layers.size()) && y < 270; ++i, y += 12) {
        const menu::Layer& entry = shown->layers[i];
        if (i == layer) {
            ui.fill(8, y - 2, 188, 12, kRow);
        }
        const bool visible = layer_shown(i);
        ui.text(10, y,
                strprintf("%s %.16s (%zu)", visible ? "[x]" : "[ ]", entry.name.c_str(),
                          entry.elements.size()),
                visible ? colors::kText : colors::kDim);
    }
    y += 6;
    const std::size_t items = shown->items.size();
    const bool focused = focus >= 0 && static_cast<std::size_t>(focus) < items;
    ui.text(10, y,
            focused ? strprintf("Focus: %.15s", shown->items[focus].name.c_str())
                    : strprintf("Focus: none (%zu items)", items),
            colors::kDim);
    ui.text(10, y + 12,
            strprintf("%zu images%s", scene_->images.size(),
                      scene_->bad_images > 0 ? " (some failed)" : ""),
            colors::kDim);
}

void LayoutView::draw_page(Ui& ui, menu::MenuRenderer& renderer) {
    SDL_Renderer* sdl = ui.renderer;
    // Made at the first draw after a layout is opened, and tried again at the next draw if that
    // fails.
    if (!target_) {
        target_ =
            sdl::create_target(sdl, static_cast<int>(kPageWidth), static_cast<int>(kPageHeight));
    }
    if (!target_) {
        return;
    }
    // With 4:3 on, the page is 416x312 with its left edge at 213. With it off, 640:448 would need
    // about 446, so the width stops at 430 and the height shrinks to 301.
    const float aspect = four_three ? 4.0f / 3.0f : kPageWidth / kPageHeight;
    const float width = std::min(312 * aspect, 430.0f);
    const float height = width / aspect;
    const SDL_FRect shown{206 + (430 - width) / 2, 24 + (312 - height) / 2, width, height};

    // The previous target has to be put back before the copy, or the page and the rest of the
    // interface would be drawn into target_. Clearing it removes the last frame's picture.
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, target_.get());
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    renderer.draw(page, scene_options(), render_options, {0, 0, kPageWidth, kPageHeight});
    SDL_SetRenderTarget(sdl, previous);
    SDL_RenderTexture(sdl, target_.get(), nullptr, &shown);
}

}  // namespace trov
