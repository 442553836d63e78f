#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "menu/flow/memory_card/logger_flow.h"
#include "menu/flow/memory_card/save_flow.h"
#include "menu/flow/memory_card/theater_flow.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

/// The pages that run themselves over their sets: the memory-card page and the replay theater,
/// which share the set "memorycard" and of which one shows at a time, and the data logger, which
/// fills its tracks from the theater. They take the pad and the pointer themselves and draw over
/// their pages. Owned by the game flow; it holds references into itself, so it is neither copied
/// nor moved. Main thread only.
class MemoryCard {
public:
    explicit MemoryCard(FlowCore& core);
    MemoryCard(const MemoryCard&) = delete;
    MemoryCard& operator=(const MemoryCard&) = delete;

    void open_save_page(SavePage::Mode mode, FlowTarget back, FlowTarget done, bool with_transition,
                        std::string title);
    /// The career's game-save screen: the memory-card page alone, which closes the screen with it.
    void start_save_game();
    void set_transfer_texts(SavePage::TransferTexts texts);
    void open_theater(TheaterPage::Mode mode, TheaterFrom from);
    /// The data logger's page, from the title menu.
    void open_logger();

    /// One frame of the open control when it is one of these pages: true when it was, and what its
    /// controller reported is dropped. `typed` holds what was typed on the computer's keyboard
    /// since the last frame.
    bool frame(std::uint16_t pad, std::string_view typed);

    /// The theater's grid while it shows, else null.
    const TheaterPage* shown_theater() const;

    /// The page's draws while one of these pages is open: true when it was, and nothing more is
    /// drawn over it.
    bool draws(std::vector<ElementDraw>& list) const;

    /// Whether the memory-card page takes the pointer now.
    bool takes_pointer() const;
    /// A tap presses the page's buttons through `injected_pad`.
    bool tap(float x, float y, std::uint16_t& injected_pad);
    bool hover(float x, float y);

    /// The memory-card page and its name entry.
    const SaveFlow& save() const { return save_; }

private:
    bool open_on(const char* control) const;

    SaveFlow save_;
    TheaterFlow theater_;
    LoggerFlow logger_;
    FlowCore& core_;
};

}  // namespace trov::menu::flow
