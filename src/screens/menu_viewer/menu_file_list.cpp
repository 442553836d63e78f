/*
 * Lists the layouts and image sets for one language and tells the caller when to open a file or
 * leave. update() only marks the list stale when the language changes, and the next refresh() does
 * the scan. Until then, files_ still holds the old language's paths. Layouts come first, then the
 * language's image sets and those without a language, with the race folders last.
 */
#include "screens/menu_viewer/menu_file_list.h"

#include <algorithm>

#include "app/ui/colors.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "disc/vfs.h"
#include "menu/files/pmb_file.h"
#include "menu/pages/menu_scene.h"

namespace trov {
namespace {

constexpr int kRows = 25;
constexpr int kPageStep = 25;
constexpr int kLanguageCount = static_cast<int>(menu::kMenuLanguages.size());

constexpr Color kImageSet = colors::kAccent;
constexpr Color kLayout = colors::kText;
constexpr Color kRow = colors::kHover;

constexpr const char* kExplanation[] = {
    "Layouts (.pmb) compose a menu page:",
    "rectangles, images and text in a",
    "640x448 space. Image sets (.imgs,",
    "yellow) are named texture lists.",
};

void append(std::vector<std::string>& files, std::vector<std::string> more) {
    files.insert(files.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
}

// The folder needs its closing slash, because names are appended to it directly.
void append_image_sets(std::vector<std::string>& files, const Vfs& vfs, const std::string& folder) {
    for (const std::string& name : vfs.list_dir(folder)) {
        if (name.ends_with(".imgs")) {
            files.push_back(folder + name);
        }
    }
}

}  // namespace

const char* MenuFileList::language() const {
    return menu::kMenuLanguages[language_].data();
}

void MenuFileList::refresh(const Vfs* vfs) {
    if (!rescan_) {
        return;
    }
    // Dropped at once, so the folders are read once per request and not at every call. A null vfs
    // gives an empty list.
    rescan_ = false;
    files_.clear();
    if (vfs) {
        const std::string language = this->language();
        append(files_, menu::list_menu_files(*vfs, language, ".pmb"));
        append(files_, menu::list_menu_files(*vfs, language, ".imgs"));
        append(files_, menu::list_menu_files(*vfs, "", ".imgs"));
        append_image_sets(files_, *vfs, "race/" + language + "/");
        append_image_sets(files_, *vfs, "race/");
    }
    // The cursor keeps its row across languages where it can: row 40 in a new list of 30 files
    // becomes 29, and an empty list gives 0.
    cursor_ = std::clamp(cursor_, 0, std::max(static_cast<int>(files_.size()) - 1, 0));
}

MenuFileList::Command MenuFileList::update(const MenuInput& input) {
    // An empty list would give clamp() an upper bound of -1, below its lower one, which is
    // undefined.
    if (!files_.empty()) {
        int step = input.vertical();
        if (input.was_pressed(PadButton::L2)) {
            step -= kPageStep;
        } else if (input.was_pressed(PadButton::R2)) {
            step += kPageStep;
        }
        // Stops at the ends instead of wrapping, so a page jump near the end lands on the last
        // file.
        cursor_ = std::clamp(cursor_ + step, 0, static_cast<int>(files_.size()) - 1);
    }
    // Pressing both buttons cancels out to 0, so no scan is asked for.
    const int language_step =
        input.was_pressed(PadButton::R1) - static_cast<int>(input.was_pressed(PadButton::L1));
    if (language_step != 0) {
        language_ = wrap_index(language_ + language_step, kLanguageCount);
        rescan_ = true;
    }
    // The file check protects selected(), which indexes files_ unchecked. Cross is tested first
    // and so wins over Triangle.
    if (input.was_pressed(PadButton::Cross) && !files_.empty()) {
        return Command::open;
    }
    if (input.was_pressed(PadButton::Triangle)) {
        return Command::close;
    }
    return Command::none;
}

void MenuFileList::draw(Ui& ui, const std::string& error) const {
    ui.header("MENU VIEWER", std::string("Language: ") + language());
    const int count = static_cast<int>(files_.size());
    const int first = Ui::list_window(count, cursor_, kRows);
    for (int i = 0; i < kRows && first + i < count; ++i) {
        const int row = first + i;
        const float y = 26 + 12 * static_cast<float>(i);
        if (row == cursor_) {
            ui.fill(4, y - 2, 300, 12, kRow);
        }
        const std::string& path = files_[row];
        ui.text(8, y, path, path.ends_with(".imgs") ? kImageSet : kLayout);
    }
    // The position, counted from 1, appears only when the files don't all fit in the window.
    if (count > kRows) {
        ui.text_right(300, 330, strprintf("%d/%d", cursor_ + 1, count), colors::kDim);
    }
    ui.fill(312, 26, 322, 284, colors::kPanel);
    float y = 34;
    for (const char* line : kExplanation) {
        ui.text(320, y, line, colors::kDim);
        y += 12;
    }
    if (!error.empty()) {
        // The four lines above end at 82, so this leaves one blank line before the error.
        ui.text(320, 94, error, colors::kBad);
    }
    ui.footer("{Cross}: open  {L1}/{R1}: language  {L2}/{R2}: page  {Triangle}: back");
}

}  // namespace trov
