#pragma once

#include "app/ui/confirm.h"

union SDL_Event;

namespace trov {

class App;
class MenuInput;
class Ui;

/// "Leave Trovale?", asked before the program's own front screens end it, so that Back pressed
/// once too often does not. It opens on Cancel. Main thread only.
class QuitQuestion {
public:
    void open(App& app);
    bool is_open() const { return confirm_.is_open(); }
    void update(const MenuInput& input) { confirm_.update(input); }
    void on_event(const SDL_Event& event) { confirm_.on_event(event); }
    /// Over the whole screen, which it shades.
    void draw(Ui& ui);
    bool clickable(float x, float y) const { return confirm_.clickable(x, y); }

private:
    settings::Confirm confirm_;
};

}  // namespace trov
