#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/platform/recent_discs.h"
#include "app/settings/window_handles.h"

namespace trov {

struct DiscInfo;
struct IniDocument;

/// The discs that the configuration remembers: the last one opened, the recent list and what each
/// was found to be. Owned by `App`; main thread only.
class RememberedDiscs {
public:
    RememberedDiscs(IniDocument& config, SaveConfig save);

    /// The path of the last disc opened; empty when there is none.
    std::string last() const;
    /// Newest first; at least the last disc opened when there is one.
    std::vector<std::string> recent() const;
    std::optional<platform::DiscRecord> record(const std::string& path) const;
    void forget(const std::string& path);
    /// An image that just opened becomes the last one, on top of the list, with its record.
    void remember(const std::string& path, const DiscInfo& info);

private:
    IniDocument& config_;
    SaveConfig save_;
};

}  // namespace trov
