#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/screen.h"
#include "core/maths/ui_rect.h"
#include "menu/flow/menu_sounds.h"
#include "menu/flow/unstepped_keys.h"
#include "menu/screens/menu_host.h"
#include "menu/screens/menu_pads.h"
#include "menu/screens/menu_pointer.h"
#include "menu/screens/name_typing.h"
#include "menu/screens/picture/menu_messages.h"
#include "menu/screens/picture/menu_picture.h"
#include "text/game_fonts.h"

struct SDL_FRect;
struct SDL_Renderer;

namespace trov::menu {
class MenuRenderer;
struct Element;
}  // namespace trov::menu

namespace trov::menu::flow {
class GameFlow;
}

namespace trov::menu::screens {

/// The disc's own menus, from the title page to a race and back: it owns the game flow, feeds it
/// the pads and the pointer, steps it 60 times a second, carries out what each step asks and draws
/// its pages into the 4:3 area. The "language" entry opens it on a PAL disc's language page. Main
/// thread only; nothing is loaded before the first update.
class Zv3MenuScreen final : public Screen {
public:
    explicit Zv3MenuScreen(bool language_page);
    ~Zv3MenuScreen() override;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;
    bool follows_aspect() const override { return true; }
    bool update_prompts() const override;
    bool clickable(float x, float y) const override;
    bool presence(App& app, PresenceText& text) override;

private:
    void set_up(App& app);
    bool create_flow(App& app);
    void connect_flow(App& app);
    void install_renderer_hooks(App& app);
    void draw_movie_element(App& app, SDL_Renderer* renderer, const menu::Element& element,
                            const SDL_FRect& rect, float alpha);
    void open_from_env();
    void rebuild_flow(App& app);
    void fail(const std::string& why);

    void frame(App& app, double dt);
    bool follow_language(App& app);
    void game_returned(App& app);
    bool pointer_input(App& app);
    bool pad_input(App& app, double dt);
    void drain_script(App& app);
    /// One flow tick with both players' pad bits, then the outputs, and the frame when `last`.
    void step(App& app, std::uint16_t first, std::uint16_t second, bool last);
    void open_settings(App& app, const MenuHost::SettingsPage& page);
    void draw_frame(App& app);
    void draw_menus(App& app);

    bool on_title_page() const;
    bool debug_on(const App& app) const;
    void apply_options(App& app);

    const bool language_page_;
    App* app_ = nullptr;  ///< The App it was set up with, which outlives it.
    std::string language_ = "US";
    std::vector<std::string> languages_;
    bool initialised_ = false;
    bool frozen_ = false;
    std::string error_;

    text::GameFonts fonts_;
    std::unique_ptr<menu::MenuRenderer> renderer_;
    std::unique_ptr<menu::flow::GameFlow> flow_;
    menu::flow::MenuSounds sounds_;
    MenuPicture picture_;
    MenuHost host_;
    MenuPads pads_;
    MenuPointer pointer_;
    NameTyping typing_;
    MenuMessages messages_;
    double clock_ = 0;
    flow::pad::UnsteppedKeys unstepped_;
    UiRect exit_button_;
};

}  // namespace trov::menu::screens
