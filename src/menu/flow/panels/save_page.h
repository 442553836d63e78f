#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    /// The file an export writes: the chosen path, with the format's extension added when the
    /// chosen name has none. A platform document address is taken as it is.
    static std::string export_path(const std::string& path, Op op);
};

}  // namespace trov::menu::flow
