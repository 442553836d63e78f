#pragma once

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/frame/frame_loop.h"
#include "app/screen_registry.h"
#include "tests/support/temp_dir.h"

namespace trov::test {

/// A screen that has a name and does what a test tells it to.
class ProbeScreen : public Screen {
public:
    explicit ProbeScreen(std::string id) : name(std::move(id)) {}
    ~ProbeScreen() override;

    void update(App& app, double dt) override;
    void render(App&, Ui&) override {}
    void on_event(App&, const SDL_Event& event) override { events.push_back(event); }
    bool takes_dropped_file(const std::string& path) const override {
        return path.ends_with(".zip");
    }

    std::string name;
    std::function<void(App&, double)> on_update;
    std::function<void()> on_destroy;
    std::vector<SDL_Event> events;
};

/// Runs the application inside the test, without a display and with its own user data folder.
class AppTest : public testing::Test {
protected:
    AppTest();
    ~AppTest() override;

    /// Adds a ProbeScreen to the registry for the length of the test.
    static void register_probe(const char* id, bool home = true, bool needs_disc = true);

    /// Starts the application, ending an earlier one first, and runs its first frame.
    void start(std::vector<std::string> args = {});
    void stop();
    SDL_AppResult frame();
    /// Gives the top screen one menu press, then runs a frame.
    void press(PadButton button);

    /// The names of the screens from the bottom up; the program's own are "own".
    std::vector<std::string> stack() const;
    ProbeScreen& top() const;
    IniDocument saved_config() const;

    TempDir data;
    std::unique_ptr<App> app;
    /// Runs the application's frames, as the program's main does.
    std::unique_ptr<FrameLoop> frame_loop;
    /// Starts with the 3D renderer, on whatever Vulkan the machine has, at one sample a pixel.
    bool gpu = false;
};

}  // namespace trov::test
