/*
 * Runs the memory-card page and the name entry that belongs to it. While `naming_` is off,
 * SavePage reads the pad and its answer decides when to close and where to go; when it asks for a
 * name, the name-entry page opens and its controller works the on-screen keys. The finished name
 * goes back to SavePage, which then carries on. Both pages live in the control "memorycard", and
 * `naming_` tells which of them gets the input and the drawing.
 */
#include "menu/flow/memory_card/save_flow.h"

#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/hooks/zv_mode_hooks.h"

namespace trov::menu::flow {
namespace {

constexpr std::size_t kNameLimit = 16;

/// The text of the element that shows a key of the on-screen keyboard.
std::string key_text(const Page& page, const std::string& name) {
    // An element without text counts as found and gives an empty string; the search does not go on
    // to the layers.
    const auto text_of = [](const Element& element) {
        return element.text ? element.text->text : std::string();
    };
    for (const Element& item : page.items) {
        if (item.name == name) {
            return text_of(item);
        }
    }
    for (const Layer& layer : page.layers) {
        if (const Element* element = find_element(layer, name)) {
            return text_of(*element);
        }
    }
    return {};
}

/// What the page's keys type: those of its items that type text, each one character.
std::string page_keys(const MenuSet::PageRef& page) {
    std::string keys;
    const Page* layout = page.layout();
    if (!page.mbl || !layout) {
        return keys;
    }
    // Keys may be rows themselves or sit inside a row, so both levels are searched.
    for (const MblItem& row : page.mbl->items) {
        for (const MblItem& key : row.items) {
            if (key.action == "input_text") {
                add_key(keys, key_text(*layout, key.name));
            }
        }
        if (row.action == "input_text") {
            add_key(keys, key_text(*layout, row.name));
        }
    }
    return keys;
}

}  // namespace

void SaveFlow::open_save_page(SavePage::Mode mode, FlowTarget back, FlowTarget done,
                              bool with_transition, std::string name) {
    const ZvModeHooks& hooks = zv_mode_hooks();
    // List and save actions come from the career's hooks as they are installed at this moment.
    page_.open(mode, {.list = hooks.save_page_files, .act = hooks.save_run}, std::move(name));
    back_target_ = std::move(back);
    done_target_ = std::move(done);
    page_open_ = true;
    // Clears a name entry left unfinished, so the first frame goes to the page and not to the
    // keyboard.
    naming_ = false;
    if (with_transition) {
        core_.switch_control("memorycard", page::kFileOperation, -1);
    } else {
        core_.open_control("memorycard", page::kFileOperation, -1);
    }
}

void SaveFlow::start_save_game() {
    // With this set, close_page asks for the whole screen to close and never looks at the targets,
    // which is why they can be empty.
    close_with_page_ = true;
    open_save_page(SavePage::Mode::save_game, {}, {}, false, {});
}

void SaveFlow::set_transfer_texts(SavePage::TransferTexts texts) {
    page_.set_transfer_texts(std::move(texts));
}

void SaveFlow::frame(std::uint16_t pad, std::string_view typed) {
    if (naming_) {
        typing_frame(pad, typed);
    } else {
        page_frame(pad);
    }
}

void SaveFlow::draws(std::vector<ElementDraw>& list) const {
    if (naming_) {
        // While naming, the list keeps the name page's own draws and only its text boxes change,
        // to show the name typed so far.
        for (ElementDraw& draw : list) {
            if (draw.element && draw.element->widget_class() == "text_box") {
                draw.set_text(name_box_.text);
            }
        }
    } else if (page_open_) {
        page_.draw(core_.controller()->page(), list);
    }
}

bool SaveFlow::tap(float x, float y, std::uint16_t& injected_pad) {
    SavePage::Sounds sounds;
    std::uint16_t pressed = 0;
    const bool used = page_.tap(core_.controller()->page(), x, y, pressed, sounds);
    add_sounds(sounds);
    if (used) {
        // Added with OR, so buttons already injected by others this frame survive.
        injected_pad |= pressed;
    }
    return used;
}

bool SaveFlow::hover(float x, float y) {
    SavePage::Sounds sounds;
    const bool used = page_.hover(core_.controller()->page(), x, y, sounds);
    add_sounds(sounds);
    return used;
}

void SaveFlow::add_sounds(SavePage::Sounds& sounds) {
    for (std::string& name : sounds) {
        core_.sound(std::move(name));
    }
    // The strings have been moved from; clearing keeps them from being played again if the list is
    // reused.
    sounds.clear();
}

void SaveFlow::page_frame(std::uint16_t pad) {
    // Ticked with no buttons, since SavePage takes the pad itself.
    core_.controller()->tick(0);
    if (!page_open_) {
        return;
    }
    SavePage::Sounds sounds;
    const int answer = page_.tick(pad, sounds);
    add_sounds(sounds);
    // Looked at before the answer: on a frame that asks for a name, the page does not close. Name
    // entry reopens whenever the state is still naming after a tick.
    if (page_.state() == SavePage::State::naming) {
        start_typing(pad);
    } else if (answer != 0) {
        close_page(answer);
    }
}

void SaveFlow::start_typing(std::uint16_t pad) {
    name_box_.reset(page_.name_text(), kNameLimit);
    // Buttons still down from the save page count as already held, so a held back button does not
    // erase a letter on the first frame.
    name_prev_pad_ = pad;
    naming_ = true;
    core_.open_control("memorycard", page::kNameEntry, -1);
}

void SaveFlow::close_page(int answer) {
    // The page is marked closed before the hook runs and before the control changes, so page_frame
    // and `draws` leave it alone from here on.
    page_open_ = false;
    if (const auto& closed = zv_mode_hooks().save_closed) {
        closed();
    }
    if (close_with_page_) {
        core_.request_close();
        return;
    }
    // A negative answer goes back and a positive one goes on to the done target; zero means still
    // open and does not get here.
    const FlowTarget& target = answer < 0 ? back_target_ : done_target_;
    if (target.control == "setting") {
        core_.switch_control_now(target);
    } else {
        core_.switch_control(target.control, target.page, target.focus);
    }
}

/// Back erases, start jumps to the end key, L1 and R1 move the cursor; the page sees none of
/// back and start. Letters typed on the computer's keyboard go in as their keys would.
void SaveFlow::typing_frame(std::uint16_t pad, std::string_view typed) {
    MenuController& controller = *core_.controller();
    // New presses only, so holding back erases one character and not one each frame.
    const std::uint16_t pressed = pad & ~std::exchange(name_prev_pad_, pad);
    // Erasing and jumping wait while the controller is busy; the held buttons are still recorded
    // above, so a press made then is not acted on later.
    if (!controller.busy()) {
        if ((pressed & pad::kCancel) && name_box_.back_space()) {
            core_.sound("cursor");
        }
        if (pressed & pad::kStart) {
            controller.set_focus(std::string_view("free_command"));
        }
    }
    type_keys(typed);
    // Back and start are masked out because they were handled above; passed on, the controller
    // would act on them as well.
    controller.tick(pad & ~(pad::kCancel | pad::kStart));
    if (controller.dirs() & (pad::kL1 | pad::kR1)) {
        // L1 moves left and wins if both are down. The sound plays only when the cursor really
        // moved.
        if (name_box_.move(controller.dirs() & pad::kL1 ? -1 : 1)) {
            core_.sound("cursor");
        }
    }
    typed_events();
}

/// A typed name ends with Enter, so the cursor then waits on the end key, as after Start.
void SaveFlow::type_keys(std::string_view typed) {
    MenuController& controller = *core_.controller();
    // Only characters that the page's own keys offer are passed as allowed, so the computer's
    // keyboard follows the same set. If nothing went in, the focus stays where it is.
    if (!name_box_.type(typed, page_keys(controller.page()))) {
        return;
    }
    core_.sound("cursor");
    if (!controller.busy()) {
        controller.set_focus(std::string_view("free_command"));
    }
}

void SaveFlow::typed_events() {
    MenuController& controller = *core_.controller();
    // Taken into a local list first, because handling an event below can replace the open page.
    const std::vector<MenuEvent> events = controller.outbox().take_events();
    for (const MenuEvent& event : events) {
        if (event.kind == MenuEvent::Kind::item_run && event.action == "input_text") {
            const Page* page = controller.page().layout();
            // The event names the key's element, and the character is that element's text. A page
            // without a layout yields an empty string.
            if (name_box_.insert(page ? key_text(*page, event.item) : std::string())) {
                core_.sound("cursor");
            }
        } else if (event.kind == MenuEvent::Kind::finished ||
                   event.kind == MenuEvent::Kind::exited) {
            // Name entry ends here: the flag drops together with the switch back to the file page,
            // so `frame` and `draws` return to SavePage at the same time. SavePage then gets the
            // name.
            naming_ = false;
            core_.open_control("memorycard", page::kFileOperation, -1);
            page_.name_done(true, name_box_.text);
            // Later events in the list came from the name page, which is no longer open, so they
            // are left out.
            return;
        }
    }
}

}  // namespace trov::menu::flow
