/*
 * Runs the editor's life cycle and its pad input, from listing the saves through opening and
 * editing one to writing it back. Unless the picker is showing, each update rebuilds the rows and
 * then gives the input to one receiver: the number pad, the question or the page. Edits stay in
 * the open copy, whose dirty flag decides whether saving does anything and whether leaving has to
 * ask. Switching page or save only resets state; the rows stay old until the next build.
 */
#include "screens/save_editor/save_editor_screen.h"

#include "app/app.h"
#include "menu/career/saves/session_editor.h"

namespace trov::save_editor {
SaveEditorScreen::SaveEditorScreen() = default;
SaveEditorScreen::~SaveEditorScreen() = default;

std::unique_ptr<Screen> make_save_editor_screen() {
    return std::make_unique<SaveEditorScreen>();
}

TouchLayout SaveEditorScreen::touch_layout() const {
    return garage_.picking ? TouchLayout::menu : TouchLayout::none;
}

void SaveEditorScreen::init(App& app) {
    // Set before loading, so a failed load is not tried again; its message then stays as the one
    // row that build makes.
    initialised_ = true;
    problem_ = texts_.load(app);
    if (problem_.empty()) {
        refresh_saves();
    }
}

void SaveEditorScreen::build(App& app) {
    rows_.clear();
    if (!problem_.empty()) {
        rows_.info(problem_, {}, {});
    } else if (!save_.is_open()) {
        list_.build_saves(rows_, [this](std::size_t i) { open_save_at(i); });
    } else {
        switch (tab_) {
        case 0:
            career_.build_career();
            break;
        case 1:
            garage_.build(app);
            break;
        case 2:
            licenses_.build_licenses();
            break;
        case 3:
            races_.build_races();
            break;
        case 4:
            arcade_.build_arcade();
            break;
        default:
            break;
        }
    }
    // The new rows may be fewer or of other kinds than the last ones, so the selection is checked
    // after each rebuild.
    rows_.fix_selection();
}

// Leaves a slider drag alone: callers that must end one clear rows_.drag_row themselves.
void SaveEditorScreen::reset_press() {
    pressed_button_ = 0;
    list_drag_ = false;
    pressed_tab_ = -1;
    rows_.pressed_row = -1;
    scroll_at_press_ = 0;
}

// Does not rebuild: a caller that goes on to use the rows in the same frame must call build
// afterwards.
void SaveEditorScreen::switch_page(int page) {
    tab_ = page;
    garage_.car = -1;
    rows_.selected = -1;
    rows_.scroll = 0;
    rows_.follow = true;
    rows_.drag_row = -1;
    tab_focus_ = false;
    reset_press();
}

void SaveEditorScreen::open_save_at(std::size_t i) {
    if (!list_.open_save(i, save_, texts_, notice_)) {
        return;
    }
    tab_ = 0;
    garage_.car = -1;
    // Taken before the selection is cleared, so that close_save can return to this row of the
    // list.
    save_row_ = rows_.selected;
    rows_.selected = -1;
    rows_.follow = true;
    rows_.drag_row = -1;
    tab_focus_ = false;
    reset_press();
}

// Drops the private copy with any unsaved changes and does not ask; back settles that beforehand.
void SaveEditorScreen::close_save() {
    save_.mode.reset();
    garage_.car = -1;
    refresh_saves();
    rows_.scroll = 0;
    rows_.follow = true;
    rows_.drag_row = -1;
    tab_focus_ = false;
    reset_press();
    rows_.selected = save_row_;
}

void SaveEditorScreen::save() {
    if (!save_.is_open() || !save_.dirty) {
        return;
    }
    std::string error;
    if (game::store_edited_save(save_.path, save_.state(), &error)) {
        // Cleared only on success: back reads this flag after saving and keeps the save open when
        // the write failed.
        save_.dirty = false;
        notice_.show("Saved " + save_.name + ".");
    } else {
        notice_.show("Could not save: " + error);
    }
}

// Leaves one level per call: an open car page, then the save, then the screen itself.
void SaveEditorScreen::back(App& app) {
    if (!save_.is_open()) {
        app.pop();
        return;
    }
    if (tab_ == 1 && garage_.car >= 0) {
        garage_.close_car();
        return;
    }
    if (!save_.dirty) {
        close_save();
        return;
    }
    question_.ask("Save the changes to " + save_.name + "?", {"Cancel", "Discard", "Save"}, 2,
                  [this](int answer) {
                      if (answer == 1) {
                          close_save();
                      } else if (answer == 2) {
                          save();
                          if (!save_.dirty) {
                              close_save();
                          }
                      }
                  });
}

void SaveEditorScreen::update(App& app, double dt) {
    if (!initialised_) {
        init(app);
    }
    notice_.tick(dt);
    if (garage_.picking) {
        pick(app);
        return;
    }
    build(app);
    if (pad_.open) {
        pad_.update(app.menu_input);
    } else if (question_.is_open()) {
        question_.update(app.menu_input);
    } else {
        navigate(app);
    }
}

void SaveEditorScreen::pick(App& app) {
    const std::uint64_t before = save_.revision;
    // The revision tells whether the picker altered the save; without a change the selection
    // stays.
    if (garage_.update_picker(app) || save_.revision == before) {
        return;
    }
    rows_.selected = -1;
    build(app);
    // Selects the row after the first heading: a heading at 3 gives 4. That row may be past the
    // end or unable to hold the selection, hence the second fix_selection.
    for (std::size_t i = 0; i < rows_.rows.size(); ++i) {
        if (rows_.rows[i].kind == Row::Kind::heading) {
            rows_.selected = static_cast<int>(i) + 1;
            break;
        }
    }
    rows_.fix_selection();
    rows_.follow = true;
}

void SaveEditorScreen::navigate(App& app) {
    const MenuInput& input = app.menu_input;
    if (input.was_pressed(PadButton::Triangle)) {
        back(app);
        return;
    }
    if (save_.is_open()) {
        if (input.was_pressed(PadButton::Start)) {
            save();
        }
        if (input.was_pressed(PadButton::L1)) {
            switch_page((tab_ + kPages - 1) % kPages);
        }
        if (input.was_pressed(PadButton::R1)) {
            switch_page((tab_ + 1) % kPages);
        }
        // The rows still belong to the old page here, and the navigation below would act on them.
        if (input.was_pressed(PadButton::L1) || input.was_pressed(PadButton::R1)) {
            build(app);
        }
    }
    if (tab_focus_) {
        navigate_tabs(app, input);
    } else {
        navigate_rows(input);
    }
}

void SaveEditorScreen::navigate_tabs(App& app, const MenuInput& input) {
    if (input.horizontal() != 0) {
        switch_page((tab_ + input.horizontal() + kPages) % kPages);
        build(app);
        return;
    }
    if (input.was_pressed(PadButton::Down) || input.was_pressed(PadButton::Cross)) {
        tab_focus_ = false;
        rows_.selected = rows_.first_selectable();
        rows_.follow = true;
    }
}

void SaveEditorScreen::move(int step) {
    // When the rows cannot move further up, the focus goes to the tabs, which exist only with a
    // save open. The scroll of 0 shows the page from its top, and draw_list does not follow the
    // selection while the tabs have the focus.
    if (!rows_.move(step) && step < 0 && save_.is_open() && rows_.selected >= 0) {
        tab_focus_ = true;
        rows_.scroll = 0;
    }
    rows_.follow = true;
}

void SaveEditorScreen::navigate_rows(const MenuInput& input) {
    if (input.vertical() != 0) {
        move(input.vertical());
    }
    // Tested after the move, which may have focused the tabs; Left, Right and Cross of that frame
    // then do not reach the row left behind.
    if (!tab_focus_) {
        rows_.navigate(input.horizontal(), input.was_pressed(PadButton::Cross));
    }
}

}  // namespace trov::save_editor
