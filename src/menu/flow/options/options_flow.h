#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menu/flow/controller/menu_event.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

class FlowCore;
class FlowOutputs;
class MusicFlow;

/// The disc's option pages, which keep the game options in the configuration's section "options",
/// and the language page. The option pages also get drawings of their own: slider knobs, the
/// handicap bars and the music lists. The language chosen and the settings asked for go to the
/// flow's outputs. Main thread only.
class OptionsFlow {
public:
    OptionsFlow(FlowCore& core, FlowOutputs& outputs, MusicFlow& music)
        : core_(core), outputs_(outputs), music_(music) {}

    /// As a page of the set "option" opens: its choices show what the configuration holds,
    /// whatever was chosen on them before.
    void show_stored_choices();

    void handle_option(const MenuEvent& event);
    void handle_language(const MenuEvent& event);

    /// Left and right on the split-screen sliders, once a frame.
    void split_sliders();

    void option_draws(std::vector<ElementDraw>& list) const;

    /// The controller page, whose only button is the box of the program's own settings.
    bool key_config_page() const;
    /// A tap on that page, which confirms through `injected_pad` on the box and is not taken
    /// elsewhere.
    bool key_config_tap(float x, float y, std::uint16_t& injected_pad) const;

private:
    void set_defaults();
    void choice_changed(const MenuEvent& event);
    void page_opened(const MenuEvent& event);
    void changed() const;

    FlowCore& core_;
    FlowOutputs& outputs_;
    MusicFlow& music_;
};

}  // namespace trov::menu::flow
