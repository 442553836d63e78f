#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menu/flow/menu_set.h"
#include "menu/flow/panels/file_dialogs.h"
#include "menu/flow/panels/page_draws.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

/// The memory-card page of the disc's menus: career saves or setting files in the first panel,
/// actions on host files in the second. It holds no save logic; a back end lists the entries and
/// carries out each operation. Main thread only.
class SavePage {
public:
    /// What the page is opened for.
    enum class Mode {
        load_game = 0,
        save_game = 1,
        load_garage = 2,
        manage = 3,
        load_setting = 4,
        save_setting = 5,
        transfer = 6,
    };

    /// The operations; the back end gives them their meaning.
    enum class Op {
        load = 0,
        save_new = 1,
        write = 2,  ///< Saves over the entry.
        erase = 3,
        copy = 4,
        rename = 5,
        export_menu = 6,  ///< Opens the menu of export formats.
        import = 7,
        new_game = 8,
        export_psu = 9,
        export_card = 10,
        export_raw = 11,
        transfer = 12,
    };

    /// One entry of either panel.
    struct File {
        enum Kind { empty_slot = 0, game_save = 1, setting_file = 2, action = 3 };

        int kind = empty_slot;
        std::string path;     ///< The back end's name for it.
        bool enabled = true;  ///< Drawn at half brightness when not; a setting file is not written.
        bool current = false;  ///< The save in play: never deleted, written over without asking.
        bool damaged = false;  ///< Unreadable: it can only be deleted.
        std::string label;     ///< The name shown, and what name entry starts from.
        /// Texts of the info panel, keyed by the name of the element that shows each.
        std::vector<std::pair<std::string, std::string>> info;
    };

    /// What `Backend::act` answers.
    enum Result {
        kDone = 0,
        kNewerVersion = 2,
        kCannotWrite = 3,
        kDoneOtherwise = 4,  ///< A transfer that went the second way. Other values: damaged.
    };

    struct Backend {
        std::function<std::vector<File>(Mode)> list;
        /// The text is a typed name or a chosen path, depending on the operation.
        std::function<int(Mode, Op, const File&, const std::string& text)> act;
    };

    struct ExportFormat {
        Op op;
        std::string_view label;
        std::string_view extension;
    };

    static constexpr std::array<ExportFormat, 3> kExportFormats = {{
        {Op::export_psu, "PS2 save (.psu)", ".psu"},
        {Op::export_card, "PS2 card (.ps2)", ".ps2"},
        {Op::export_raw, "Raw save (.raw)", ".raw"},
    }};

    /// The messages of the money transfer.
    struct TransferTexts {
        std::string confirm_default;   ///< The question.
        std::string working_complete;  ///< After the transfer.
        std::string already;           ///< After a transfer that went the second way.
        std::string confirm_nofile;    ///< When there is nothing to transfer from.
    };

    enum class State {
        browsing = 0,
        operations = 1,  ///< The menu of operations over the focused entry.
        formats = 2,     ///< The menu of export formats.
        naming = 3,      ///< The flow shows its name-entry page.
        waiting = 4,     ///< For the platform's file window.
        confirming = 5,  ///< Delete, overwrite or transfer.
        error = 6,
        complete = 7,
    };

    /// `tick`'s answers.
    static constexpr int kFinished = 1;
    static constexpr int kLeft = -1;
    /// In `result`: an operation finished the page.
    static constexpr int kClosing = -100;

    using Sounds = std::vector<std::string>;

    void open(Mode page_mode, Backend page_backend, std::string page_title);
    void reload(bool reset_cursor);

    /// Null when nothing is focused.
    const File* focused() const;

    /// What the focused entry offers, in menu order.
    std::vector<Op> ops() const;

    void run(Op op, const std::string& text);
    void show_dialog(FileDialogs::Kind kind, const std::string& suggested);

    /// The flow's name page has closed.
    void name_done(bool accepted, const std::string& text);

    void move(int dx, int dy, Sounds& sounds);

    /// One frame of input: kFinished when an operation has finished the page, kLeft when the
    /// player left it, else 0.
    int tick(std::uint16_t pad, Sounds& sounds);

    /// Pointer input in canvas units. True when the page used it. A tap may write confirm or
    /// cancel into `pad_out`, for the flow to feed to the next `tick`.
    bool hover(const MenuSet::PageRef& page, float x, float y, Sounds& sounds);
    bool tap(const MenuSet::PageRef& page, float x, float y, std::uint16_t& pad_out,
             Sounds& sounds);
    bool pointer(const MenuSet::PageRef& page, float x, float y, bool is_tap,
                 std::uint16_t& pad_out, Sounds& sounds);

    /// Adjusts the page's own draws already in the list, and adds the panels, icons and windows.
    void draw(const MenuSet::PageRef& page, std::vector<ElementDraw>& list) const;

    void set_transfer_texts(TransferTexts texts);

    /// The file an export writes: the chosen path, with the format's extension added when the
    /// chosen name has none. A platform document address is taken as it is.
    static std::string export_path(const std::string& path, Op op);

    Mode mode() const { return mode_; }
    /// Empty for the mode's own.
    const std::string& title() const { return title_; }
    /// The first panel, as the back end lists it.
    const std::vector<File>& files() const { return files_; }
    /// The second panel: actions on host files.
    const std::vector<File>& extras() const { return extras_; }
    /// Which panel has the cursor.
    int panel() const { return panel_; }
    /// In its panel.
    int cursor() const { return cursor_; }
    /// The first row of the first panel shown, in rows of four.
    int scroll() const { return scroll_; }
    int op_cursor() const { return op_cursor_; }
    int format_cursor() const { return format_cursor_; }
    /// The operation that a question, a file window or a name waits to run.
    Op pending_op() const { return pending_op_; }
    /// In a confirmation, cancel is selected.
    bool confirm_cancel() const { return confirm_cancel_; }
    /// What name entry starts from.
    const std::string& name_text() const { return name_text_; }
    /// Of the completion message.
    const std::string& message() const { return message_; }
    const TransferTexts& transfer() const { return transfer_; }
    State state() const { return state_; }
    /// What the back end answered last, or kClosing.
    int result() const { return result_; }
    /// Since the last operation; the cursor pulses with it.
    int frames() const { return frames_; }

private:
    int tick_browsing(std::uint16_t bits, Sounds& sounds);
    void tick_operations(std::uint16_t bits, Sounds& sounds);
    void tick_formats(std::uint16_t bits, Sounds& sounds);
    void tick_waiting(std::uint16_t bits, Sounds& sounds);
    void tick_confirming(std::uint16_t bits, Sounds& sounds);
    int tick_message(std::uint16_t bits, Sounds& sounds);
    void choose(const File& entry);
    void choose_op(Op op);

    const std::vector<File>& panel_list(int which) const { return which == 0 ? files_ : extras_; }
    void keep_row_visible();
    void limit_scroll();
    bool move_across(int dx);

    bool pointer_on_slots(const MenuSet::PageRef& page, float x, float y, bool is_tap,
                          std::uint16_t& pad_out, Sounds& sounds);
    bool pointer_on_menu(const MenuSet::PageRef& page, float x, float y, bool is_tap,
                         std::uint16_t& pad_out, Sounds& sounds);
    bool pointer_on_confirmation(const MenuSet::PageRef& page, float x, float y, bool is_tap,
                                 std::uint16_t& pad_out, Sounds& sounds);

    Mode mode_ = Mode::load_game;
    Backend backend_;
    std::string title_;
    std::vector<File> files_;
    std::vector<File> extras_;
    int panel_ = 0;
    int cursor_ = -1;
    int scroll_ = 0;
    int op_cursor_ = 0;
    int format_cursor_ = 0;
    Op pending_op_ = Op::load;
    bool confirm_cancel_ = false;
    std::string name_text_;
    std::string message_;
    TransferTexts transfer_;
    State state_ = State::browsing;
    int result_ = 0;
    int frames_ = 0;
    DirectionRepeat keys_;
};

}  // namespace trov::menu::flow
