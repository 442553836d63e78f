/*
 * Loads the disc texts that the save editor's pages share and turns codes and disc strings into
 * text for the screen. load() must succeed before career_data is used directly; car_name() and
 * ui_text() also cope with an object that has not been loaded.
 */
#include "screens/save_editor/pages/career_texts.h"

#include "app/app.h"
#include "core/bytes/format_error.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "menu/career/session_start.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/menu_set.h"
#include "text/codec.h"

namespace trov::save_editor {
namespace {

constexpr const char* kJisFile = "font/jis2uni.dat";

// A missing, short, wrongly tagged or unparsable file gives an empty table instead of an error,
// and ui_text() then passes no table on. The size is tested first so that the tag comparison never
// reads past the end.
text::JisTable read_jis(const Vfs& vfs) {
    const std::optional<Bytes> bytes = vfs.read(kJisFile);
    if (!bytes || bytes->size() < 4 ||
        std::string_view(reinterpret_cast<const char*>(bytes->data()), 4) != "UTBL") {
        return {};
    }
    try {
        return text::JisTable::parse(*bytes);
    } catch (const FormatError&) {
        return {};
    }
}

}  // namespace

// Both failures return before a member is assigned, so earlier contents survive them.
std::string CareerTexts::load(App& app) {
    if (!app.vfs) {
        return "No disc is open.";
    }
    const Vfs& vfs = *app.vfs;
    if (!game::ensure_zv_mode_session(menu::flow::vfs_reader(vfs)) || !game::zv_mode_session()) {
        return "This disc's VI Vedu data cannot be read.";
    }
    // Comes first because the mod titles and the series list are read from this data; holding it
    // also keeps the catalogue that `series` points into alive.
    career_data = game::zv_mode_session()->mode.data;
    jis = read_jis(vfs);
    titles = game::game_menu_titles(vfs, app.language());
    game::add_mod_event_titles(titles, career_data->catalog, *career_data);
    series = game::ordered_series(vfs, career_data->catalog);
    return {};
}

std::string CareerTexts::ui_text(const std::string& text) const {
    return text::game_text_for_ui(text, jis.empty() ? nullptr : &jis);
}

std::string CareerTexts::car_name(const std::string& code) const {
    const data::Car* car = career_data ? career_data->car(code) : nullptr;
    if (!car) {
        return code;
    }
    return ui_text(car->name.empty() ? car->label : car->name);
}

}  // namespace trov::save_editor
