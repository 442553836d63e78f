#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "menu/flow/modes/flow_core.h"
#include "menu/flow/panels/save_page.h"
#include "menu/flow/text_box.h"

namespace trov::menu::flow {

/// The memory-card page over the set "memorycard": it opens the page, feeds it the pad, runs the
/// name entry it asks for, and goes to its targets when it closes. Main thread only.
class SaveFlow {
public:
    SavePage save_page;
    bool save_page_open = false;
    bool name_entry = false;  ///< The page asks for a name, which is typed on "name_entry".
    TextBox name_box;
    FlowTarget save_back_target;  ///< Left with back.
    FlowTarget save_done_target;  ///< An operation is done.
    bool save_and_close = false;  ///< Closing the page closes the host instead.

    explicit SaveFlow(FlowCore& core) : core_(core) {}

    void open_save_page(SavePage::Mode mode, FlowTarget back, FlowTarget done, bool with_transition,
                        std::string name);
    /// The page and its name entry give way to the theater on the same set.
    void give_way() {
        save_page_open = false;
        name_entry = false;
    }

    /// The career's game-save screen: the page alone, which closes the screen when it closes.
    void start_save_game();

    /// One frame of the set "memorycard" without its theater, with what was typed on the
    /// computer's keyboard since the last.
    void frame(std::uint16_t pad, std::string_view typed);

    bool takes_pointer() const { return save_page_open && !name_entry; }

private:
    void page_frame(std::uint16_t pad);
    void start_typing(std::uint16_t pad);
    void close_page(int answer);
    void typing_frame(std::uint16_t pad, std::string_view typed);
    void type_keys(std::string_view typed);
    void typed_events();
    void add_sounds(SavePage::Sounds& sounds);

    FlowCore& core_;
    std::uint16_t name_prev_pad_ = 0;
};

}  // namespace trov::menu::flow
