/*
 * Reads and writes the remembered discs directly in the configuration and keeps no copy, so each
 * query shows its present state. The two methods that change something end with a call to `save_`.
 */
#include "app/disc/remembered_discs.h"

#include "core/config/game_keys.h"
#include "core/documents/ini_paths.h"
#include "disc/disc.h"

namespace trov {
namespace {

platform::DiscRecord record_of(const DiscInfo& info) {
    // A disc counts as known when it was verified or when it is merely reported to work.
    return {.serial = info.serial,
            .version = info.version,
            .region = region_key(info.region),
            .files = info.files,
            .key = info.key,
            .title = info.title,
            .known = info.verified || info.reported_working,
            .modified = info.files_differ};
}

}  // namespace

RememberedDiscs::RememberedDiscs(IniDocument& config, SaveConfig save)
    : config_(config), save_(std::move(save)) {}

std::string RememberedDiscs::last() const {
    return path_value(config_, config::game::disc);
}

std::vector<std::string> RememberedDiscs::recent() const {
    const std::vector<std::string> list = platform::load_recent_discs(config_);
    // With no stored list, the last disc opened serves as a list of one.
    return list.empty() ? platform::push_recent_disc({}, last()) : list;
}

std::optional<platform::DiscRecord> RememberedDiscs::record(const std::string& path) const {
    return platform::load_disc_record(config_, path);
}

void RememberedDiscs::forget(const std::string& path) {
    // Only the recent list changes; the last disc and the disc's record stay in the configuration.
    platform::save_recent_discs(
        config_, platform::remove_recent_disc(platform::load_recent_discs(config_), path));
    save_();
}

void RememberedDiscs::remember(const std::string& path, const DiscInfo& info) {
    set_path_value(config_, config::game::disc, path);
    platform::save_recent_discs(config_, platform::push_recent_disc(recent(), path));
    platform::save_disc_record(config_, path, record_of(info));
    // One save covers the path, the list and the record.
    save_();
}

}  // namespace trov
