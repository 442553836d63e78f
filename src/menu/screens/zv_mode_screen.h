#pragma once

#include <memory>
#include <string>

#include "app/screen.h"

namespace trov::game {
class ZvMode;
}

namespace trov::menu::screens {

/// A read-only overview of the open disc's career save: money, days, counters, licence medals,
/// and the garage with each car's power, odometer, engine and sale price. The career itself is
/// played in the disc's menus. Main thread only; it loads at its first update.
class ZvModeScreen final : public Screen {
public:
    ZvModeScreen();
    ~ZvModeScreen() override;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;

private:
    void load(App& app);
    void draw_summary(Ui& ui) const;
    void draw_garage(Ui& ui) const;

    bool loaded_ = false;
    std::unique_ptr<game::ZvMode> mode_;
    std::string save_label_;
    std::string error_;
    int scroll_ = 0;
};

}  // namespace trov::menu::screens
