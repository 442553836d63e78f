#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "menu/flow/modes/flow_core.h"
#include "menu/flow/panels/save_page.h"
#include "menu/flow/text_box.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

/// The memory-card page over the set "memorycard": it opens the page, feeds it the pad, runs the
/// name entry it asks for, and goes to its targets when it closes. Main thread only.
class SaveFlow {
public:
    explicit SaveFlow(FlowCore& core) : core_(core) {}

    void open_save_page(SavePage::Mode mode, FlowTarget back, FlowTarget done, bool with_transition,
                        std::string name);
    /// The page and its name entry give way to the theater on the same set.
    void give_way() {
        page_open_ = false;
        naming_ = false;
    }

    /// The career's game-save screen: the page alone, which closes the screen when it closes.
    void start_save_game();

    /// The messages of the money transfer, for the next time the page opens for one.
    void set_transfer_texts(SavePage::TransferTexts texts);

    /// One frame of the set "memorycard" without its theater, with what was typed on the
    /// computer's keyboard since the last.
    void frame(std::uint16_t pad, std::string_view typed);

    /// Puts the page, or the name being typed, into the open page's draws.
    void draws(std::vector<ElementDraw>& list) const;

    bool takes_pointer() const { return page_open_ && !naming_; }
    /// A tap presses the page's buttons through `injected_pad`.
    bool tap(float x, float y, std::uint16_t& injected_pad);
    bool hover(float x, float y);

    /// Whether the page asks for a name, which is typed on "name_entry".
    bool naming() const { return naming_; }
    const TextBox& name_box() const { return name_box_; }

private:
    void page_frame(std::uint16_t pad);
    void start_typing(std::uint16_t pad);
    void close_page(int answer);
    void typing_frame(std::uint16_t pad, std::string_view typed);
    void type_keys(std::string_view typed);
    void typed_events();
    void add_sounds(SavePage::Sounds& sounds);

    FlowCore& core_;
    SavePage page_;
    bool page_open_ = false;
    bool naming_ = false;
    TextBox name_box_;
    std::uint16_t name_prev_pad_ = 0;
    FlowTarget back_target_;        ///< Left with back.
    FlowTarget done_target_;        ///< An operation is done.
    bool close_with_page_ = false;  ///< Closing the page closes the host instead.
};

}  // namespace trov::menu::flow
