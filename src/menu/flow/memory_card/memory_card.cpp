/*
 * Directs each frame, draw and pointer call to whichever of the save page, theater or logger is
 * open. The save page and theater share one control name, so the theater's open flag decides
 * between them, and opening either first makes the other give way. The logger opens the theater
 * through a callback, and the theater hands the chosen entry back to the logger through another.
 */
#include "menu/flow/memory_card/memory_card.h"

#include <utility>

#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/menu_set.h"

namespace trov::menu::flow {

// The callbacks capture `this` and reach members that may not be built yet, so they must not run
// during construction. The logger keeps a reference to the theater, which is therefore declared
// before it. `core_` is declared last, so the flows are given the parameter, not the member.
MemoryCard::MemoryCard(FlowCore& core)
    : save_(core),
      theater_(core, [this](TheaterFrom from,
                            const TheaterEntry& entry) { logger_.track_chosen(from, entry); }),
      logger_(core, theater_,
              [this](TheaterPage::Mode mode, TheaterFrom from) { open_theater(mode, from); }),
      core_(core) {}

void MemoryCard::open_save_page(SavePage::Mode mode, FlowTarget back, FlowTarget done,
                                bool with_transition, std::string title) {
    // Must come before the save page opens, since an open theater is tested first on the shared
    // control.
    theater_.give_way();
    save_.open_save_page(mode, std::move(back), std::move(done), with_transition, std::move(title));
}

void MemoryCard::start_save_game() {
    save_.start_save_game();
}

void MemoryCard::set_transfer_texts(SavePage::TransferTexts texts) {
    save_.set_transfer_texts(std::move(texts));
}

void MemoryCard::open_theater(TheaterPage::Mode mode, TheaterFrom from) {
    save_.give_way();
    theater_.open_theater(mode, from);
}

void MemoryCard::open_logger() {
    logger_.open();
}

bool MemoryCard::open_on(const char* control) const {
    return core_.control() == control;
}

bool MemoryCard::frame(std::uint16_t pad, std::string_view typed) {
    // The theater is asked before the save page, as both answer to "memorycard"; the last branch
    // is then reached only with the theater closed.
    if (open_on("memorycard") && theater_.is_open()) {
        theater_.theater_tick(pad);
    } else if (open_on("logger")) {
        logger_.logger_tick(pad);
    } else if (open_on("memorycard")) {
        save_.frame(pad, typed);
    } else {
        return false;
    }
    // These pages take their input themselves; what their controller reports is not needed.
    if (MenuController* controller = core_.controller()) {
        controller->outbox().take_events();
    }
    return true;
}

const TheaterPage* MemoryCard::shown_theater() const {
    return open_on("memorycard") && theater_.is_open() ? &theater_.page() : nullptr;
}

bool MemoryCard::draws(std::vector<ElementDraw>& list) const {
    // The same order of tests as in `frame`, so the page that is drawn is the one that takes the
    // input.
    if (open_on("memorycard") && theater_.is_open()) {
        theater_.draws(list);
    } else if (open_on("logger")) {
        logger_.logger_draws(list);
    } else if (open_on("memorycard")) {
        save_.draws(list);
    } else {
        return false;
    }
    return true;
}

bool MemoryCard::takes_pointer() const {
    return open_on("memorycard") && save_.takes_pointer() && !theater_.is_open();
}

// Passed on without checking which page shows; takes_pointer answers that and should be asked
// first.
bool MemoryCard::tap(float x, float y, std::uint16_t& injected_pad) {
    return save_.tap(x, y, injected_pad);
}

bool MemoryCard::hover(float x, float y) {
    return save_.hover(x, y);
}

}  // namespace trov::menu::flow
