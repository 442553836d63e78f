/*
 * Keeps the save page's entries, cursor and state in step with a back end that does the real work.
 * Opening clears the page, sets up the second panel and calls reload, which fetches the entries
 * and brings the cursor and scroll back into range. What the focused entry offers comes from ops;
 * run carries one operation out and leaves the outcome in state_, result_ and message_. A typed
 * name arrives through name_done, which passes it to run. Transfer texts have to be set after
 * open, since open clears them and fetches the list they depend on.
 */
#include "menu/flow/panels/save_page.h"

#include <algorithm>
#include <optional>

#include "core/text/utf8.h"
#include "menu/flow/panels/save_page_geometry.h"

namespace trov::menu::flow {
namespace {

constexpr std::string_view kDocumentScheme = "content://";
constexpr std::size_t kNameBytes = 16;
constexpr std::size_t kShownNameBytes = 40;
// With the three dots added, a cut name is again kShownNameBytes long: 37 + 3 = 40.
constexpr std::size_t kCutNameBytes = 37;
using save_page_geometry::kColumns;
using save_page_geometry::kVisibleRows;

/// The part after the last separator of either kind.
std::string_view last_component(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

/// A dot that is not the name's first character; a leading dot marks a hidden file.
bool has_extension(std::string_view name) {
    // Searching from index 1 is also fine for an empty name: find answers npos when the start lies
    // past the end.
    return name.find('.', 1) != std::string_view::npos;
}

// Null for an operation that is not an export, which run also uses to tell exports from the rest.
const SavePage::ExportFormat* export_format(SavePage::Op op) {
    for (const auto& format : SavePage::kExportFormats) {
        if (format.op == op) {
            return &format;
        }
    }
    return nullptr;
}

bool has_side_panel(SavePage::Mode mode) {
    using Mode = SavePage::Mode;
    return mode == Mode::load_game || mode == Mode::load_garage || mode == Mode::manage;
}

/// The first visible row that shows the cursor's row near the middle.
int scroll_for(int cursor) {
    const int row = cursor / kColumns;
    return row < kVisibleRows ? 0 : row - 2;
}

bool finishes_page(SavePage::Op op) {
    using Op = SavePage::Op;
    return op == Op::load || op == Op::save_new || op == Op::write || op == Op::new_game;
}

/// The labels of the game saves in the list.
std::vector<std::string> save_labels(const std::vector<SavePage::File>& files) {
    std::vector<std::string> labels;
    for (const SavePage::File& file : files) {
        if (file.kind == SavePage::File::game_save) {
            labels.push_back(file.label);
        }
    }
    return labels;
}

/// A save renamed onto a name that another one has gets a name of its own from the back end: the
/// label that the list did not have before. Nothing when the save kept the name it was given.
std::optional<std::string> name_given_instead(const std::vector<std::string>& before,
                                              const std::vector<SavePage::File>& after,
                                              const std::string& asked) {
    if (std::ranges::find(before, asked) == before.end()) {
        return std::nullopt;
    }
    for (const std::string& label : save_labels(after)) {
        if (std::ranges::find(before, label) == before.end()) {
            return label;
        }
    }
    return std::nullopt;
}

/// A name cut to what a save label holds, without splitting a character, and without the blanks
/// that end it.
std::string label_from(const std::string& typed) {
    // The cut comes before the trimming because it can leave a blank at the end: "Grand Prix 2024
    // Final" becomes "Grand Prix 2024 " and then "Grand Prix 2024". A name of blanks alone ends up
    // empty, which name_done treats as a cancel.
    std::string name(utf8::cut(typed, kNameBytes));
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return name;
}

std::string shown_file_name(const std::string& path) {
    const FileDialogs& dialogs = file_dialogs();
    std::string name =
        dialogs.display_name ? dialogs.display_name(path) : std::string(last_component(path));
    if (name.size() > kShownNameBytes) {
        name = std::string(utf8::cut(name, kCutNameBytes)) + "...";
    }
    return name;
}

}  // namespace

void SavePage::open(Mode page_mode, Backend page_backend, std::string page_title) {
    *this = SavePage();
    mode_ = page_mode;
    backend_ = std::move(page_backend);
    title_ = std::move(page_title);
    if (file_dialogs().show && has_side_panel(mode_)) {
        extras_.push_back({.kind = File::action,
                           .enabled = true,
                           .label = mode_ == Mode::load_garage ? "Open a file" : "Import a save"});
    }
    // The extras have to be in place by now, because reload moves the cursor to the second panel
    // when the first is empty.
    reload(true);
    if (!files_.empty() && (mode_ == Mode::load_game || mode_ == Mode::save_game)) {
        for (int i = 0; i < std::ssize(files_); ++i) {
            if (files_[i].current) {
                cursor_ = i;
            }
        }
    }
    scroll_ = scroll_for(cursor_);
    if (files_.empty() && !extras_.empty()) {
        panel_ = 1;
    }
    // A button still down from before the page opened must not count as a fresh press on it.
    keys_.hold_all();
}

// Replaces files_, so a pointer obtained from focused() before this call may no longer be used.
void SavePage::reload(bool reset_cursor) {
    files_ = backend_.list ? backend_.list(mode_) : std::vector<File>{};
    if (reset_cursor) {
        panel_ = 0;
        const auto first = std::ranges::find_if(
            files_, [](const File& file) { return file.kind != File::empty_slot; });
        // When there are just empty slots this is one past the end, and the clamp below brings it
        // back to the last slot.
        cursor_ = static_cast<int>(first - files_.begin());
    }
    if (files_.empty() && !extras_.empty()) {
        panel_ = 1;
    }
    // After the last of eight entries is erased, cursor 7 becomes 6. An empty panel gives 0, for
    // which focused() answers null.
    cursor_ = std::max(std::min(cursor_, static_cast<int>(panel_list(panel_).size()) - 1), 0);
    if (panel_ == 0) {
        keep_row_visible();
    }
    limit_scroll();
}

void SavePage::keep_row_visible() {
    scroll_ = save_page_geometry::kGrid.follow(cursor_, scroll_);
}

void SavePage::limit_scroll() {
    const int count = static_cast<int>(files_.size());
    // Rounds up so that a part-filled row counts: with four columns, 9 entries make (9 + 3) / 4 =
    // 3 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    // A list that fits gets 0 rather than a negative limit, which std::clamp could not take as its
    // upper bound.
    const int most = count <= kColumns * kVisibleRows ? 0 : rows - kVisibleRows;
    scroll_ = std::clamp(scroll_, 0, most);
}

const SavePage::File* SavePage::focused() const {
    const std::vector<File>& list = panel_list(panel_);
    return cursor_ >= 0 && cursor_ < std::ssize(list) ? &list[cursor_] : nullptr;
}

std::vector<SavePage::Op> SavePage::ops() const {
    const File* entry = focused();
    if (!entry || entry->kind == File::empty_slot || entry->kind == File::action) {
        return {};
    }
    // This comes before the checks on kind and mode, so a damaged entry offers the same single
    // operation in any mode.
    if (entry->damaged) {
        return {Op::erase};
    }
    std::vector<Op> offered;
    if (entry->kind == File::setting_file) {
        if (mode_ == Mode::load_setting) {
            offered.push_back(Op::load);
        } else if (entry->enabled) {
            offered.push_back(Op::write);
        }
        offered.insert(offered.end(), {Op::rename, Op::copy, Op::erase});
        return offered;
    }
    // Game saves have no operations menu in these two modes; setting files were dealt with above.
    if (mode_ == Mode::load_garage || mode_ == Mode::transfer) {
        return {};
    }
    if (mode_ == Mode::load_game) {
        offered.push_back(Op::load);
    } else if (mode_ == Mode::save_game) {
        offered.push_back(Op::write);
    }
    offered.insert(offered.end(), {Op::rename, Op::copy});
    if (!entry->current) {
        offered.push_back(Op::erase);
    }
    if (file_dialogs().show) {
        offered.push_back(Op::export_menu);
    }
    return offered;
}

void SavePage::run(Op op, const std::string& text) {
    pending_op_ = op;
    // A copy, because reload replaces the list that focused() points into while the entry is still
    // needed afterwards. With nothing focused, the back end gets a default entry, which is an
    // empty slot.
    const File entry = focused() ? *focused() : File{};
    if (!backend_.act) {
        result_ = kCannotWrite;
        state_ = State::error;
        return;
    }
    // Taken before the back end acts, since the old labels are gone after reload. One occurrence
    // of the entry's own label is removed, so another save with the same label still counts as
    // taken.
    std::vector<std::string> others = save_labels(files_);
    if (const auto own = std::ranges::find(others, entry.label); own != others.end()) {
        others.erase(own);
    }
    result_ = backend_.act(mode_, op, entry, text);
    frames_ = 0;
    if (op == Op::transfer) {
        // Both answers are successes for a transfer and differ in the message. For the other
        // operations kDoneOtherwise falls under the error check below.
        if (result_ == kDone || result_ == kDoneOtherwise) {
            message_ = result_ == kDone ? transfer_.working_complete : transfer_.already;
            state_ = State::complete;
            reload(false);
        } else {
            state_ = State::error;
        }
        return;
    }
    if (result_ != kDone) {
        state_ = State::error;
        return;
    }
    state_ = State::browsing;
    // The list is left as it was, since the page is about to close; kClosing in result_ replaces
    // the back end's answer.
    if (finishes_page(op)) {
        result_ = kClosing;
        return;
    }
    const bool renamed_save = op == Op::rename && entry.kind == File::game_save &&
                              mode_ != Mode::load_setting && mode_ != Mode::save_setting;
    // After a copy, an import or a renamed game save the cursor returns to the first entry that is
    // not an empty slot. After an erase or an export it keeps its place, clamped to the new list.
    reload(op == Op::copy || op == Op::import || renamed_save);
    if (renamed_save) {
        if (const std::optional<std::string> given = name_given_instead(others, files_, text)) {
            message_ = "Another save is called " + text + ": this one is " + *given;
            state_ = State::complete;
        }
    }
    if (export_format(op)) {
        message_ = "Exported as " + shown_file_name(export_path(text, op));
        state_ = State::complete;
    }
}

void SavePage::show_dialog(FileDialogs::Kind kind, const std::string& suggested) {
    const FileDialogs& dialogs = file_dialogs();
    if (dialogs.take) {
        dialogs.take();
    }
    if (dialogs.show) {
        dialogs.show(kind, suggested);
    }
    state_ = State::waiting;
}

void SavePage::name_done(bool accepted, const std::string& text) {
    // An answer that arrives in another state is dropped, so a name cannot start an operation the
    // page is no longer asking about.
    if (state_ != State::naming) {
        return;
    }
    const File* entry = focused();
    const bool empty_slot = !entry || entry->kind == File::empty_slot;
    const std::string name = label_from(text);
    if (!accepted || name.empty()) {
        // An empty slot has no operations menu to go back to, so a cancelled name there returns to
        // the list.
        state_ = empty_slot ? State::browsing : State::operations;
        return;
    }
    if (!empty_slot) {
        run(Op::rename, name);
    } else {
        run(mode_ == Mode::load_game ? Op::new_game : Op::save_new, name);
    }
}

void SavePage::set_transfer_texts(TransferTexts texts) {
    transfer_ = std::move(texts);
    if (mode_ == Mode::transfer && files_.empty()) {
        message_ = transfer_.confirm_nofile;
        state_ = State::complete;
    }
}

// For the .psu format, "dir.v2/save" becomes "dir.v2/save.psu", because the dot in the folder does
// not count, and ".save" becomes ".save.psu". "save.bin" stays as it is. A path that already went
// through here comes back unchanged, so calling this twice does no harm.
std::string SavePage::export_path(const std::string& path, Op op) {
    const auto* format = export_format(op);
    if (!format || path.starts_with(kDocumentScheme) || has_extension(last_component(path))) {
        return path;
    }
    return path + std::string(format->extension);
}

}  // namespace trov::menu::flow
