/*
 * Runs the theater grid from opening to one of three exits. Opening fills the grid from the
 * theater backend and moves the flow to the set "memorycard"; each tick then hands the pad to the
 * grid and acts on its answer. Whoever opened it decides where a close or a choice leads: back to
 * the menus, into a game, or to the logger with a track. Each exit clears the open flag before it
 * asks the core for the next page.
 */
#include "menu/flow/memory_card/theater_flow.h"

#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/menu_set.h"

namespace trov::menu::flow {

FlowTarget TheaterFlow::theater_target(int focus) const {
    return core_.vexlin() ? FlowTarget{"vexlin", page::kArcadeTheater, focus}
                          : FlowTarget{"zv_mode", page::kReplayTheater, focus};
}

void TheaterFlow::open_theater(TheaterPage::Mode mode, TheaterFrom from) {
    const auto& entries = theater_backend().entries;
    // The logger picks its tracks among the saved replays: only those can be laid side by side.
    const TheaterPage::Mode listed = mode == TheaterPage::Mode::demonstrations
                                         ? TheaterPage::Mode::demonstrations
                                         : TheaterPage::Mode::replays;
    // A backend without an `entries` function gives an empty grid, not an error.
    page_.open(mode, entries ? entries(static_cast<int>(listed)) : std::vector<TheaterEntry>(), 0);
    from_ = from;
    open_ = true;
    core_.switch_control("memorycard", page::kDemoLoader, -1);
}

void TheaterFlow::draws(std::vector<ElementDraw>& list) const {
    const MenuSet* set = core_.set();
    const MenuSet::PageRef dialog = set ? set->page(page::kFileOperation) : MenuSet::PageRef{};
    page_.draw(core_.controller()->page(), dialog, list);
}

void TheaterFlow::theater_tick(std::uint16_t pad) {
    // The set's own page ticks with no buttons, so a press reaches the grid alone.
    core_.controller()->tick(0);
    TheaterPage::Sounds sounds;
    const int answer = page_.tick(pad, sounds);
    for (std::string& name : sounds) {
        core_.sound(std::move(name));
    }
    const bool from_logger = from_ != TheaterFrom::menus;
    // A negative answer closes the grid, zero leaves it as it is, and a positive one chooses the
    // focused entry.
    if (answer < 0) {
        open_ = false;
        if (from_logger) {
            core_.open_control("logger", page::kLoggerTop, -1);
        } else {
            // Leaving from the demonstrations focuses item 1 of the theater page, leaving from the
            // replays item 0.
            const FlowTarget target =
                theater_target(page_.mode() == TheaterPage::Mode::demonstrations ? 1 : 0);
            core_.switch_control(target.control, target.page, target.focus);
        }
        return;
    }
    const TheaterEntry* chosen = page_.focused();
    // In an empty grid nothing is focused, so a positive answer does nothing there.
    if (answer == 0 || !chosen) {
        return;
    }
    const TheaterEntry& entry = *chosen;
    if (!from_logger) {
        play(entry);
        return;
    }
    open_ = false;
    // The track is handed over before the logger's page opens.
    if (track_chosen_) {
        track_chosen_(from_, entry);
    }
    core_.open_control("logger", page::kLoggerTop, -1);
}

void TheaterFlow::play(const TheaterEntry& entry) {
    GameRequest request;
    if (page_.mode() == TheaterPage::Mode::demonstrations) {
        request.action = "theater_demo";
        request.code = entry.path;
        request.record_code = entry.path;
    } else {
        request.action = "theater_replay";
        request.replay_path = entry.path;
    }
    request.page = theater_target(0).page;
    open_ = false;
    // The theater reopens as soon as the game ends, since no career or arcade result has to be
    // taken first.
    core_.request_race(std::move(request), theater_target(0), FlowCore::Return::at_once);
}

}  // namespace trov::menu::flow
