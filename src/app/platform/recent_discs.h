#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/documents/ini.h"

/// What the configuration remembers of the discs opened before. None of these saves the file.
namespace trov::platform {

/// Up to 32 paths, newest first, no two naming the same disc.
std::vector<std::string> load_recent_discs(const IniDocument& config);
/// Also drops the records of discs that are no longer on the list.
void save_recent_discs(IniDocument& config, const std::vector<std::string>& list);
std::vector<std::string> push_recent_disc(std::vector<std::string> list, std::string_view path);
std::vector<std::string> remove_recent_disc(std::vector<std::string> list, std::string_view path);

/// What a disc was found to be when it was last opened, so that it can be listed unopened.
struct DiscRecord {
    std::string serial;
    std::string version;
    std::string region;  ///< "jp", "us" or "eu"
    std::string files;   ///< fingerprint
    std::string key;
    std::string title;
    bool known = false;     ///< one of the known releases
    bool modified = false;  ///< its files differ from that release's

    bool operator==(const DiscRecord&) const = default;
};

std::optional<DiscRecord> load_disc_record(const IniDocument& config, std::string_view path);
void save_disc_record(IniDocument& config, std::string_view path, const DiscRecord& record);
/// Such as "NTSC-U v1.10, modified".
std::string disc_record_label(const DiscRecord& record);

}  // namespace trov::platform
