#pragma once

#include <memory>
#include <string>

#include "race/screen/race_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/support/log_capture.h"

namespace trov::test {

/// The race screen under a screen that hands it every call and counts what its drawing
/// allocates, which tells the screen's drawing apart from the rest of a frame.
class CountedDrawing : public Screen {
public:
    void update(App& app, double dt) override { race().update(app, dt); }
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override { race().on_event(app, event); }
    bool wants_menu_input() const override { return race().wants_menu_input(); }
    bool menu_input_any_device() const override { return race().menu_input_any_device(); }
    TouchLayout touch_layout() const override { return race().touch_layout(); }
    bool touch_top_row() const override { return race().touch_top_row(); }
    TouchSwitches touch_switches() const override { return race().touch_switches(); }
    bool touch_fades() const override { return race().touch_fades(); }
    bool adaptive_ui() const override { return race().adaptive_ui(); }
    bool follows_aspect() const override { return race().follows_aspect(); }
    bool update_prompts() const override { return race().update_prompts(); }
    bool takes_dropped_file(const std::string& path) const override {
        return race().takes_dropped_file(path);
    }
    bool clickable(float x, float y) const override { return race().clickable(x, y); }
    bool presence(App& app, PresenceText& text) override { return race().presence(app, text); }
    bool holds_config_writes() const override { return race().holds_config_writes(); }

    std::size_t drawn = 0;  ///< What the race screen's drawing has allocated.

private:
    Screen& race() const { return *race_; }

    std::unique_ptr<Screen> race_ = std::make_unique<race_screen::RaceScreen>();
};

/// The application with its 3D renderer, and a race screen in it, on a fixed clock of one tick
/// a frame.
class RaceInApp : public AppTest {
protected:
    RaceInApp();
    ~RaceInApp() override;

    /// Starts the preset's race on `course`, under a `CountedDrawing` when asked, and draws
    /// frames until it has loaded. The race screen reads the preset when it is made.
    void race(const std::string& preset, const std::string& course = "crestpark",
              bool count_drawing = false);

    /// What frames allocate, counted over those that log no line: such a frame may build a
    /// pipeline on its first use or open a file.
    struct QuietFrames {
        int count = 0;
        std::size_t whole = 0;    ///< The application's whole frames.
        std::size_t drawing = 0;  ///< The race screen's drawing in them.
    };

    /// Runs `count` frames, each a tick, of the race under `screen`.
    QuietFrames quiet_frames(const CountedDrawing& screen, int count);

    bool logged(const std::string& text) const;

    /// More than the log of a test's races.
    static constexpr std::size_t kLogRoom = 4 << 20;

    LogCapture log;
    CountedDrawing* counted = nullptr;  ///< The screen of the last race that counts its drawing.
};

}  // namespace trov::test
