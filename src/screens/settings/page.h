#pragma once

#include <functional>
#include <string>

#include "app/ui/question.h"
#include "screens/settings/folder_pick.h"
#include "screens/settings/input_capture.h"
#include "screens/settings/naming.h"
#include "screens/settings/notice.h"
#include "screens/settings/row_list.h"

namespace trov {
class App;
}

namespace trov::settings {

/// What the screen hands its pages: the rows they fill and the parts of the frame that their rows
/// change. Owned by the screen, which outlives its pages' callbacks.
struct Tools {
    RowList rows;
    Notice notice;
    Question question;
    Naming naming;
    InputCapture capture;
    FolderPick folders;
    bool from_game = false;
    int tab = 0;  ///< the tab on show
    /// Closes the settings screen straight back to the game.
    std::function<void(App&)> exit_to_game;
};

/// One tab of the settings screen. Its builder appends the rows from the live settings at every
/// frame and before every event; what a page must keep between builds lives in the page.
class Page {
public:
    virtual ~Page() = default;

    virtual void build(App& app, Tools& tools) = 0;
    /// Runs every frame on every page, before the build: answers of windows the page opened.
    virtual void before_build(App&, Tools&) {}
    /// Runs every frame on every page, after the build.
    virtual void after_build(App&, Tools&, double /*dt*/) {}
    /// Any tab switch, on every page.
    virtual void tab_switched() {}
    /// The program came back to the foreground.
    virtual void foreground() {}
    /// Its tab is left or the screen closes.
    virtual void leave(App&) {}
    /// Triangle on this page. True when the page took it, so the screen stays open.
    virtual bool back(Tools&) { return false; }
    /// The back button's text while the page has one of its own.
    virtual std::string back_label() const { return {}; }
    virtual void folder_answer(App&, Tools&, const FolderAnswer&) {}
    /// The binding column that the pad or the pointer picked: 0 controller, 1 keyboard.
    virtual int column() const { return 0; }
    virtual void set_column(int) {}
    /// The row that an opening focus request lands on, or -1.
    virtual int focus_row() const { return -1; }
};

}  // namespace trov::settings
