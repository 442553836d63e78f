/*
 * Puts a `TouchEditor` on the screen stack, passing it events and drawing, while the shoulder
 * buttons switch its layout. Triangle and the editor's own "Done" both end in `close`, which
 * applies the edit and pops the screen.
 */
#include "app/touch/editor/touch_editor_screen.h"

#include <optional>
#include <utility>

#include "app/app.h"
#include "app/touch/touch_editor.h"

namespace trov {
namespace {

class TouchEditorScreen final : public Screen {
public:
    explicit TouchEditorScreen(std::function<void(App&)> on_close)
        : on_close(std::move(on_close)) {}

    void update(App& app, double) override {
        const MenuInput& input = app.menu_input;
        if (input.was_pressed(PadButton::Triangle)) {
            if (close(app) && on_close) {
                on_close(app);
            }
        } else if (input.was_pressed(PadButton::L1) || input.was_pressed(PadButton::R1)) {
            editor(app).switch_layout();
        }
    }

    void render(App& app, Ui& ui) override { editor(app).render(ui, app.touch); }

    void on_event(App& app, const SDL_Event& event) override {
        editor(app).event(event);
        if (editor(app).done()) {
            close(app);
        }
    }

    /// The editor draws controls of its own.
    TouchLayout touch_layout() const override { return TouchLayout::none; }

private:
    // Made on first use, since the constructor is given no `App`. The callback keeps a reference
    // to that `App`, which therefore has to outlive the screen.
    TouchEditor& editor(App& app) {
        if (!editor_) {
            editor_.emplace(app.touch.controls.config, [&app](const TouchConfig& config) {
                app.touch.controls.configure(config);
                app.save_config();
            });
        }
        return *editor_;
    }

    /// False when it was closing already.
    bool close(App& app) {
        // Sets the flag and gives its old value in one step, so a Triangle that follows "Done"
        // neither applies nor pops a second time, and `on_close` stays uncalled.
        if (std::exchange(closing, true)) {
            return false;
        }
        editor(app).apply();
        app.pop();
        return true;
    }

    std::function<void(App&)> on_close;
    std::optional<TouchEditor> editor_;
    bool closing = false;
};

}  // namespace

std::unique_ptr<Screen> make_touch_editor_screen(std::function<void(App&)> on_close) {
    return std::make_unique<TouchEditorScreen>(std::move(on_close));
}

}  // namespace trov
