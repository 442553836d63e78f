#pragma once

#include <memory>
#include <string>

#include "app/screen.h"
#include "app/ui/input/gesture.h"
#include "app/ui/input/list_pointer.h"
#include "app/ui/question.h"
#include "screens/save_editor/pages/career_page.h"
#include "screens/save_editor/pages/career_texts.h"
#include "screens/save_editor/pages/garage_page.h"
#include "screens/save_editor/pages/notice.h"
#include "screens/save_editor/pages/result_pages.h"
#include "screens/save_editor/rows/editor_layout.h"
#include "screens/save_editor/rows/editor_rows.h"
#include "screens/save_editor/rows/number_pad.h"
#include "screens/save_editor/rows/open_save.h"
#include "screens/save_editor/save_list.h"

struct SDL_KeyboardEvent;
struct SDL_MouseWheelEvent;

namespace trov::save_editor {

/// Changes a career save of the open disc outside the game. It lists the save library's saves;
/// opening one gives five pages that edit a private copy, which only Save writes back, through
/// the library's edit path that also hands it to the running career when it plays that file.
/// A thin frame over its rows, dialogs and pages: it routes the pad, the keys and the pointer,
/// and rebuilds the page on show from the open save at every frame and before every event.
/// Destroying it drops unsaved changes. Main thread only.
class SaveEditorScreen final : public Screen, private ListPointer {
public:
    SaveEditorScreen();
    ~SaveEditorScreen() override;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;
    bool clickable(float x, float y) const override;
    TouchLayout touch_layout() const override;
    bool adaptive_ui() const override { return !garage_.picking; }

    /// Rebuilds the page on show and fixes the selection.
    void build(App& app);
    void back(App& app);
    void save();

    /// The page whose rows show; `page` switches to it, closing a car page.
    int tab() const { return tab_; }
    void switch_page(int page);
    bool tab_focus() const { return tab_focus_; }
    const std::string& problem() const { return problem_; }

    OpenSave& open_save() { return save_; }
    EditorRows& rows() { return rows_; }
    NumberPad& pad() { return pad_; }
    Question& question() { return question_; }
    SaveList& save_list() { return list_; }
    GaragePage& garage() { return garage_; }
    const Notice& notice() const { return notice_; }
    const EditorLayout& layout() const { return layout_; }

private:
    void init(App& app);
    void refresh_saves() { list_.refresh_saves(texts_); }
    void open_save_at(std::size_t i);
    void close_save();
    void reset_press();

    // The frame's update.
    void pick(App& app);
    void navigate(App& app);
    void navigate_tabs(App& app, const MenuInput& input);
    void navigate_rows(const MenuInput& input);
    void move(int step);

    // Keys, the wheel and the pointer.
    void on_key(const SDL_KeyboardEvent& key);
    void on_wheel(const SDL_MouseWheelEvent& wheel);
    void pointer_hover(float x, float y) override;
    void pointer_press(float x, float y) override;
    void pointer_drag() override;
    void pointer_tap(App& app, float x, float y) override;
    void pointer_release() override;

    // Drawing.
    void draw_header(Ui& ui);
    void draw_list(Ui& ui);
    void draw_status(Ui& ui);
    void draw_hints(Ui& ui);

    OpenSave save_;
    NumberPad pad_;
    Question question_;
    EditorRows rows_{save_, pad_, question_};
    EditorLayout layout_;
    CareerTexts texts_;
    SaveList list_;
    Notice notice_;
    CareerPage career_{save_, rows_};
    GaragePage garage_{save_, rows_, texts_, notice_};
    LicensesPage licenses_{save_, rows_, texts_, notice_};
    RacesPage races_{save_, rows_, texts_, notice_};
    ArcadePage arcade_{save_, rows_, texts_};

    bool initialised_ = false;
    std::string problem_;
    int tab_ = 0;
    bool tab_focus_ = false;
    int save_row_ = -1;

    Gesture gesture_;
    int pressed_button_ = 0;  ///< 0 none, 1 "< Back", 2 "Save"
    bool list_drag_ = false;
    int pressed_tab_ = -1;
    float scroll_at_press_ = 0;
};

std::unique_ptr<Screen> make_save_editor_screen();

}  // namespace trov::save_editor
