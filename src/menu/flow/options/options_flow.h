#pragma once

#include <optional>
#include <string>
#include <vector>

#include "menu/flow/controller/menu_event.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

class FlowCore;
class MusicFlow;

/// The disc's option pages, which keep the game options in the configuration's section "options",
/// and the language page. The option pages also get drawings of their own: slider knobs, the
/// handicap bars and the music lists. Main thread only.
class OptionsFlow {
public:
    bool open_settings = false;  ///< The host is to open its settings on the controls.
    std::optional<std::string> language_request;  ///< A language code, taken by the host.

    OptionsFlow(FlowCore& core, MusicFlow& music) : core_(core), music_(music) {}

    void handle_option(const MenuEvent& event);
    void handle_language(const MenuEvent& event);

    /// Left and right on the split-screen sliders, once a frame.
    void split_sliders();

    void option_draws(std::vector<ElementDraw>& list) const;

    /// The controller page, whose only button is the box of the program's own settings.
    bool key_config_page() const;

private:
    void set_defaults();
    void choice_changed(const MenuEvent& event);
    void page_opened(const MenuEvent& event);
    void changed() const;

    FlowCore& core_;
    MusicFlow& music_;
};

}  // namespace trov::menu::flow
