#include "menu/flow/memory_card/memory_card.h"

#include <utility>

#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/menu_set.h"

namespace trov::menu::flow {

MemoryCard::MemoryCard(FlowCore& core)
    : save(core), theater(core), logger(core, theater), core_(core) {
    theater.track_chosen = [this](TheaterFrom from, const TheaterEntry& entry) {
        logger.track_chosen(from, entry);
    };
    logger.open_theater = [this](TheaterPage::Mode mode, TheaterFrom from) {
        open_theater(mode, from);
    };
}

void MemoryCard::open_save_page(SavePage::Mode mode, FlowTarget back, FlowTarget done,
                                bool with_transition, std::string title) {
    theater.give_way();
    save.open_save_page(mode, std::move(back), std::move(done), with_transition, std::move(title));
}

void MemoryCard::open_theater(TheaterPage::Mode mode, TheaterFrom from) {
    save.give_way();
    theater.open_theater(mode, from);
}

bool MemoryCard::open_on(const char* control) const {
    return core_.control() == control;
}

bool MemoryCard::frame(std::uint16_t pad, std::string_view typed) {
    if (open_on("memorycard") && theater.theater_open) {
        theater.theater_tick(pad);
    } else if (open_on("logger")) {
        logger.logger_tick(pad);
    } else if (open_on("memorycard")) {
        save.frame(pad, typed);
    } else {
        return false;
    }
    // These pages take their input themselves; what their controller reports is not needed.
    if (MenuController* controller = core_.controller()) {
        controller->events.clear();
    }
    return true;
}

const TheaterPage* MemoryCard::shown_theater() const {
    return open_on("memorycard") && theater.theater_open ? &theater.theater_page : nullptr;
}

bool MemoryCard::draws(std::vector<ElementDraw>& list) const {
    const MenuController& controller = *core_.controller();
    if (open_on("memorycard") && theater.theater_open) {
        const MenuSet* set = core_.set();
        const MenuSet::PageRef dialog = set ? set->page(page::kFileOperation) : MenuSet::PageRef{};
        theater.theater_page.draw(controller.page(), dialog, list);
        return true;
    }
    if (open_on("logger")) {
        logger.logger_draws(list);
        return true;
    }
    if (!open_on("memorycard")) {
        return false;
    }
    if (save.name_entry) {
        for (ElementDraw& draw : list) {
            if (draw.element && draw.element->widget_class() == "text_box") {
                draw.set_text(save.name_box.text);
            }
        }
    } else if (save.save_page_open) {
        save.save_page.draw(controller.page(), list);
    }
    return true;
}

bool MemoryCard::takes_pointer() const {
    return open_on("memorycard") && save.takes_pointer() && !theater.theater_open;
}

bool MemoryCard::tap(float x, float y, std::uint16_t& injected_pad) {
    std::vector<std::string> sounds;
    std::uint16_t pressed = 0;
    const bool used = save.save_page.tap(core_.controller()->page(), x, y, pressed, sounds);
    for (std::string& name : sounds) {
        core_.sound(std::move(name));
    }
    if (used) {
        injected_pad |= pressed;
    }
    return used;
}

bool MemoryCard::hover(float x, float y) {
    std::vector<std::string> sounds;
    const bool used = save.save_page.hover(core_.controller()->page(), x, y, sounds);
    for (std::string& name : sounds) {
        core_.sound(std::move(name));
    }
    return used;
}

}  // namespace trov::menu::flow
