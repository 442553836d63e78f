#pragma once

#include <array>
#include <memory>

#include "app/screen.h"
#include "app/ui/input/gesture.h"
#include "app/ui/input/list_pointer.h"
#include "screens/settings/layout.h"
#include "screens/settings/page.h"

struct SDL_KeyboardEvent;
struct SDL_MouseWheelEvent;

namespace trov::settings {

/// The settings screen: a thin frame over its eight pages. It owns the tab strip, routes the pad,
/// the keys and the pointer to the rows and the dialogs, and rebuilds the page on show from the
/// live settings at every frame and before every event. Main thread only.
class SettingsScreen final : public Screen, private ListPointer {
public:
    using Pages = std::array<std::unique_ptr<Page>, kTabCount>;

    /// `tab` is clamped to 0..7; `focus` 1 lands on the General page's expert mode row once.
    SettingsScreen(Pages pages, int tab, bool from_game, int focus);
    ~SettingsScreen() override;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;
    bool clickable(float x, float y) const override;
    bool wants_menu_input() const override { return !tools_.capture.active(); }
    bool menu_input_any_device() const override { return true; }
    TouchLayout touch_layout() const override { return TouchLayout::none; }
    bool adaptive_ui() const override { return true; }

    void build(App& app);
    void switch_tab(App& app, int step);
    void move(int step);

    int tab() const { return tab_; }
    bool tab_focus() const { return tab_focus_; }
    Tools& tools() { return tools_; }
    Page& page() { return *pages_[static_cast<std::size_t>(tab_)]; }

private:
    // The frame's update.
    void take_folder_answer(App& app);
    void navigate(App& app);
    void navigate_tabs(App& app, const MenuInput& input);
    void navigate_rows(const MenuInput& input);
    void back(App& app);
    void open_tab(App& app, int tab);

    // Keys, the wheel and the pointer.
    void on_key(App& app, const SDL_KeyboardEvent& key);
    void on_wheel(const SDL_MouseWheelEvent& wheel);
    void pointer_hover(float x, float y) override;
    void pointer_press(float x, float y) override;
    void pointer_drag() override;
    void pointer_tap(App& app, float x, float y) override;
    void pointer_release() override;
    void tap_row(Row& row, float x);

    // Drawing.
    std::string back_label() const;
    void draw_header(Ui& ui);
    void draw_list(App& app, Ui& ui);
    void draw_footer(Ui& ui);
    void draw_dialogs(App& app, Ui& ui);

    Pages pages_;
    int tab_ = 0;
    int focus_ = 0;
    bool tab_focus_ = false;
    Layout layout_;
    Tools tools_;
    Gesture gesture_;
};

}  // namespace trov::settings
