/*
 * Works out which languages the mounted disc can be played in and which one is in force. A
 * language set in the environment comes first, then the stored choice for the disc's region, and
 * the result is handed to the Vfs as an override. Without a disc no language is playable and US is
 * reported.
 */
#include <algorithm>

#include "app/app.h"
#include "core/environment.h"
#include "disc/vfs.h"
#include "menu/career/menu_lifecycle.h"

namespace trov {
namespace {

constexpr const char* kSection = "zv3menu";

std::string forced_language() {
    return env("TROV_LANG").value_or("");
}

}  // namespace

bool App::has_menus(text::Language language) const {
    if (!vfs) {
        return false;
    }
    // The menu page depends on the game, so the same language code leads to a different file on
    // each.
    const char* page = vfs->region().game == GameKind::vexlin ? "/vexlin2.pmb" : "/zv_mode3.pmb";
    return vfs->exists(std::string("menu/") + text::language_code(language) + page);
}

std::vector<text::Language> App::playable() const {
    if (!vfs) {
        return {};
    }
    return playable_languages(vfs->region(),
                              [this](text::Language language) { return has_menus(language); });
}

std::vector<std::string> App::languages() const {
    std::vector<std::string> codes;
    for (const text::Language language : playable()) {
        codes.emplace_back(text::language_code(language));
    }
    return codes;
}

std::string App::language() const {
    return text::language_code(vfs ? vfs->language() : text::Language::US);
}

std::string App::language_key() const {
    const Region region = vfs ? vfs->region().region : Region::ntsc_u;
    // Each region keeps its own entry, so a choice made for one does not carry over to another. No
    // disc counts as ntsc_u.
    return region == Region::ntsc_u ? "lang" : std::string("lang_") + region_key(region);
}

bool App::language_chosen() const {
    // Any text in the environment counts as a choice, even an unknown code. A stored code counts
    // only if this disc can be played in it.
    return !forced_language().empty() ||
           std::ranges::count(languages(), config.get_or(kSection, language_key())) != 0;
}

void App::apply_language() {
    if (!vfs) {
        return;
    }
    // A forced language without menus on this disc is passed over, and the stored choice is used.
    if (const auto forced = text::language_from_code(forced_language());
        forced && has_menus(*forced)) {
        vfs->set_language_override(forced);
        return;
    }
    const auto stored = text::language_from_code(config.get_or(kSection, language_key()));
    vfs->set_language_override(choose_language(vfs->region(), playable(), stored));
}

void App::set_language(const std::string& code) {
    // The list is empty without a disc, so this check also guarantees a Vfs for the code below.
    if (std::ranges::count(languages(), code) == 0) {
        return;
    }
    // Stored even if the language is already in force, because it may be so only by default.
    config.set(kSection, language_key(), code);
    save_config();
    if (code != language()) {
        vfs->set_language_override(text::language_from_code(code));
        game::close_zv_mode();
    }
}

}  // namespace trov
