/*
 * Adds rows about config.ini when its state is anything but in use, and offers to overwrite a file
 * that was left untouched. The overwrite runs only after the player confirms it, and its outcome
 * is shown as a notice.
 */
#include "screens/settings/pages/settings_file_rows.h"

#include "app/app.h"

namespace trov::settings {
namespace {

using State = ConfigFile::State;

constexpr const char* kReplaceQuestion =
    "Replace config.ini with the settings as they are now? What it holds is lost.";

std::string state_text(State state) {
    switch (state) {
    case State::untouched:
        return "Not read: defaults in use";
    case State::read_only:
        return "Read-only: changes are not saved";
    case State::not_saved:
        return "Not saved";
    case State::in_use:
        // A file in use needs no text. The result is then empty, though settings_file_rows returns
        // before asking for it.
        break;
    }
    return {};
}

std::string state_help(const ConfigFile& file) {
    switch (file.state()) {
    case State::untouched:
        return "This run started from the defaults and leaves config.ini as it is: mend or move "
               "it and start again to get its settings back, or save these over it.";
    case State::read_only:
        return "config.ini stays read-only: changes made now last until the game ends, unless "
               "it is given write permission, when the next change saves them all.";
    default:
        return "Changes made now last until the game ends; each new one tries to save again.";
    }
}

void save_over(App& app, Tools& tools) {
    // Taking over comes before saving, since an untouched file is otherwise left as it is.
    app.config_file.take_over();
    app.save_config();
    // Success is judged by the state after the save; any other state is reported with the file's
    // reason.
    const bool saved = app.config_file.state() == State::in_use;
    tools.notice.show(saved ? "config.ini now holds these settings"
                            : "config.ini could not be written: " + app.config_file.reason(),
                      kLongNotice);
}

}  // namespace

void settings_file_rows(App& app, Tools& tools) {
    const ConfigFile& file = app.config_file;
    if (file.state() == State::in_use) {
        return;
    }
    RowList& rows = tools.rows;
    rows.heading("Settings file");
    rows.info("config.ini", state_text(file.state()), state_help(file));
    // For a read-only file the state text already gives the reason.
    if (file.state() != State::read_only) {
        rows.info("Why", file.reason());
    }
    if (file.state() == State::untouched) {
        // Both callbacks run after this function has returned and hold references, so app and
        // tools must outlive the row and the question.
        rows.action("Save these settings over it", state_help(file), "", [&app, &tools] {
            tools.question.confirm(kReplaceQuestion, "Replace",
                                   [&app, &tools] { save_over(app, tools); });
        });
    }
}

}  // namespace trov::settings
