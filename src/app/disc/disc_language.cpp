/*
 * Works out which languages the open disc can be played in and puts one in force through the
 * language override of `vfs_`. A language from `TROV_LANG` comes first, then the stored choice,
 * which is passed to `choose_language` with the playable ones. `playable` is the base for `codes`,
 * `chosen` and `choose`.
 */
#include "app/disc/disc_language.h"

#include <algorithm>

#include "core/documents/ini.h"
#include "core/process/environment.h"
#include "disc/vfs.h"

namespace trov {
namespace {

constexpr const char* kSection = "zv3menu";

std::string forced_language() {
    return env("TROV_LANG").value_or("");
}

}  // namespace

// Refers to the owner's pointer instead of copying it, so a disc opened or closed later is seen
// here at once.
DiscLanguage::DiscLanguage(const std::shared_ptr<Vfs>& vfs, IniDocument& config)
    : vfs_(vfs), config_(config) {}

bool DiscLanguage::has_menus(text::Language language) const {
    if (!vfs_) {
        return false;
    }
    const char* page = vfs_->region().game == GameKind::vexlin ? "/vexlin2.pmb" : "/zv_mode3.pmb";
    return vfs_->exists(std::string("menu/") + text::language_code(language) + page);
}

std::vector<text::Language> DiscLanguage::playable() const {
    if (!vfs_) {
        return {};
    }
    return playable_languages(vfs_->region(),
                              [this](text::Language language) { return has_menus(language); });
}

std::vector<std::string> DiscLanguage::codes() const {
    std::vector<std::string> codes;
    for (const text::Language language : playable()) {
        codes.emplace_back(text::language_code(language));
    }
    return codes;
}

std::string DiscLanguage::code() const {
    return text::language_code(vfs_ ? vfs_->language() : text::Language::US);
}

std::string DiscLanguage::key() const {
    const Region region = vfs_ ? vfs_->region().region : Region::ntsc_u;
    // Regions keep separate choices: NTSC-U uses plain `lang`, the others add their region key to
    // `lang_`.
    return region == Region::ntsc_u ? "lang" : std::string("lang_") + region_key(region);
}

bool DiscLanguage::chosen() const {
    // A forced language counts whatever it is; a stored one counts only if this disc can play it.
    return !forced_language().empty() ||
           std::ranges::count(codes(), config_.get_or(kSection, key())) != 0;
}

void DiscLanguage::apply() {
    if (!vfs_) {
        return;
    }
    // The forced language is not written to the configuration, so the stored choice survives it.
    if (const auto forced = text::language_from_code(forced_language());
        forced && has_menus(*forced)) {
        vfs_->set_language_override(forced);
        return;
    }
    const auto stored = text::language_from_code(config_.get_or(kSection, key()));
    vfs_->set_language_override(choose_language(vfs_->region(), playable(), stored));
}

DiscLanguage::Choice DiscLanguage::choose(const std::string& wanted) {
    // Without a disc `codes` is empty and everything is refused, so `vfs_` is not null below.
    if (std::ranges::count(codes(), wanted) == 0) {
        return Choice::refused;
    }
    config_.set(kSection, key(), wanted);
    if (wanted == code()) {
        return Choice::stored;
    }
    vfs_->set_language_override(text::language_from_code(wanted));
    return Choice::switched;
}

}  // namespace trov
