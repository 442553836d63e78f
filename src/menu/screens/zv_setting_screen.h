#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/screen.h"
#include "core/files/read_fn.h"
#include "menu/flow/game_request.h"
#include "menu/flow/menu_sounds.h"
#include "menu/flow/unstepped_keys.h"
#include "menu/screens/menu_pointer.h"
#include "menu/screens/name_typing.h"
#include "menu/screens/picture/menu_picture.h"
#include "text/game_fonts.h"

namespace trov::menu {
class MenuRenderer;
}

namespace trov::menu::flow {
class GameFlow;
}

namespace trov::menu::screens {

/// One career page set of the disc's menus on a screen of its own, for the race screen: the
/// garage car's settings for an event, the records, the memory-card page after a race, or the
/// prize presentations after a career race. It steps its own game flow 60 times a second, plays
/// its sounds and music, and closes when the flow asks to. Main thread only.
class ZvSettingScreen final : public Screen {
public:
    /// `control` and `page` open the flow; an empty control shows the prize presentations.
    /// `argument` is the event (settings), the records key, or "<event>:<place>" for a prize.
    ZvSettingScreen(std::string control, std::string page, std::string argument,
                    std::optional<menu::flow::GameResult> result = std::nullopt);
    ~ZvSettingScreen() override;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;
    bool follows_aspect() const override { return true; }

private:
    bool set_up(App& app);
    bool prepare_career(const ReadFn& read);
    bool start_flow(App& app);
    void run_script(App& app);
    void pointer_input(App& app);
    void step(App& app, std::uint16_t bits);
    void draw_menus();

    const std::string control_;
    const std::string page_;
    const std::string argument_;
    std::string current_page_;
    std::optional<menu::flow::GameResult> result_;
    bool initialised_ = false;
    bool began_game_save_ = false;
    text::GameFonts fonts_;
    std::unique_ptr<menu::MenuRenderer> renderer_;
    std::unique_ptr<menu::flow::GameFlow> flow_;
    menu::flow::MenuSounds sounds_;
    MenuPicture picture_;
    MenuPointer pointer_{MenuPointer::Source::vr_only};
    NameTyping typing_;
    double clock_ = 0;
    menu::flow::pad::UnsteppedKeys unstepped_;
    std::string error_;
};

std::unique_ptr<Screen> make_zv_setting_screen(const std::string& event);
std::unique_ptr<Screen> make_records_screen(const std::string& key);
std::unique_ptr<Screen> make_game_save_screen(const menu::flow::GameResult& result);
std::unique_ptr<Screen> make_presentation_screen();

}  // namespace trov::menu::screens
