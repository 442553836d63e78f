/*
 * Switches between a file list and a view of the chosen file. The viewing flag decides which of
 * them gets input and is drawn, and the path's suffix decides between the layout and image views.
 * The renderer and fonts are set up at the first update. A file that fails to open leads back to
 * the list, which then shows the error.
 */
#include "screens/menu_viewer/menu_viewer_screen.h"

#include <cstdlib>
#include <exception>

#include "app/app.h"
#include "app/ui/ui.h"
#include "core/log/log.h"
#include "core/process/environment.h"
#include "core/text/strings.h"
#include "disc/vfs.h"
#include "screens/menu_viewer/image_set_view.h"
#include "screens/menu_viewer/layout_view.h"
#include "screens/menu_viewer/menu_file_list.h"
#include "text/game_fonts.h"

namespace trov {
namespace {

// Asked again at each update and draw, so path has to stay that of the open file.
bool is_image_set(const std::string& path) {
    return path.ends_with(".imgs");
}

class MenuScreen : public Screen {
public:
    ~MenuScreen() override;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;

private:
    void start(App& app);
    void apply_environment(App& app);
    void open(App& app, const std::string& file);
    void clear_view();
    void update_view(App& app);
    void switch_fonts();

    text::GameFonts fonts;
    bool game_font = true;
    std::unique_ptr<menu::MenuRenderer> renderer;
    MenuFileList list;
    bool env_done = false;
    std::string error;
    bool viewing = false;
    std::string path;
    LayoutView layout;
    ImageSetView images;
};

MenuScreen::~MenuScreen() {
    // The layout detaches its scene while the renderer still exists. The renderer then goes before
    // the fonts, since its text drawer may have been made from them.
    clear_view();
    renderer.reset();
    fonts.unload();
}

void MenuScreen::start(App& app) {
    renderer = std::make_unique<menu::MenuRenderer>(app.renderer);
    // The debug font is set first, so text can be drawn even without a disc or when the game fonts
    // don't load.
    renderer->set_text_drawer(menu::draw_text_debug_font);
    if (app.vfs && fonts.load(*app.vfs, app.renderer)) {
        renderer->set_text_drawer(menu::make_game_font_drawer(fonts));
    }
}

void MenuScreen::update(App& app, double) {
    if (!renderer) {
        start(app);
    }
    list.refresh(app.vfs.get());
    if (!env_done) {
        // Set before the attempt, so a file that fails to open is not tried again at each update.
        env_done = true;
        apply_environment(app);
    }
    if (viewing) {
        update_view(app);
        // The list must not see this update's input, or the Triangle that closes a view would also
        // leave the screen.
        return;
    }
    switch (list.update(app.menu_input)) {
    case MenuFileList::Command::open:
        open(app, list.selected());
        break;
    case MenuFileList::Command::close:
        app.pop();
        break;
    case MenuFileList::Command::none:
        break;
    }
}

// The value is a file, then optionally a page and a focus, split at colons: "a.pmb:2:5" opens
// a.pmb at page 2, unless a page is named "2", with item 5 focused.
void MenuScreen::apply_environment(App& app) {
    const std::optional<std::string> value = env("TROV_MENU");
    if (!value || value->empty()) {
        return;
    }
    const std::vector<std::string_view> parts = split(*value, ':');
    open(app, std::string(parts[0]));
    if (!viewing || parts.size() < 2) {
        return;
    }
    layout.go_to(std::string(parts[1]));
    // With an image set open there is no scene, so go_to() has simply parsed the number. It must
    // be copied before layout.limit(), which would set the page to 0.
    images.image = layout.page;
    if (parts.size() >= 3) {
        layout.focus = std::atoi(std::string(parts[2]).c_str());
    }
    layout.limit();
    images.limit();
}

void MenuScreen::open(App& app, const std::string& file) {
    clear_view();
    error.clear();
    path = file;
    images.image = 0;
    try {
        if (!app.vfs) {
            throw std::runtime_error("no disc loaded");
        }
        if (is_image_set(file)) {
            images.open(*app.vfs, file, app.renderer);
        } else {
            layout.open(*app.vfs, file, *renderer);
        }
        // Set only once the file has opened, so a failed one is never drawn.
        viewing = true;
    } catch (const std::exception& failure) {
        error = failure.what();
        log_message(LogLevel::warning, "Menu viewer: %s: %s", file.c_str(), failure.what());
        // Drops whatever a failed open left half done; the error text is kept for the list.
        clear_view();
    }
}

void MenuScreen::clear_view() {
    // The renderer is still null if the screen is destroyed before its first update; no layout can
    // be open then.
    if (renderer) {
        layout.close(*renderer);
    }
    images.close();
    viewing = false;
}

void MenuScreen::update_view(App& app) {
    const MenuInput& input = app.menu_input;
    if (input.was_pressed(PadButton::Triangle)) {
        clear_view();
        return;
    }
    if (is_image_set(path)) {
        images.update(input);
        return;
    }
    layout.update(input);
    if (input.was_pressed(PadButton::Start)) {
        switch_fonts();
    }
}

void MenuScreen::switch_fonts() {
    if (game_font) {
        game_font = false;
        // The debug font needs no loading, so this way round has no condition, while the way back
        // needs the game fonts loaded.
        renderer->set_text_drawer(menu::draw_text_debug_font);
    } else if (fonts.loaded()) {
        game_font = true;
        renderer->set_text_drawer(menu::make_game_font_drawer(fonts));
    }
}

void MenuScreen::render(App&, Ui& ui) {
    if (!viewing) {
        list.draw(ui, error);
    } else if (is_image_set(path)) {
        images.draw(ui, path);
    } else if (renderer) {
        layout.draw(ui, *renderer, path);
    }
}

}  // namespace

std::unique_ptr<Screen> make_menu_viewer_screen() {
    return std::make_unique<MenuScreen>();
}

}  // namespace trov
