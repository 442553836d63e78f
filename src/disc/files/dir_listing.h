#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace trov {

/// Gathers what lies directly in one folder from maps that are keyed by full paths.
class DirListing {
public:
    explicit DirListing(std::string dir) : prefix_(std::move(dir)) {
        if (!prefix_.empty() && !prefix_.ends_with('/')) {
            prefix_ += '/';
        }
    }

    /// Adds a path relative to the folder; a deeper one adds the subfolder it lies in.
    void add(std::string_view relative) {
        const std::size_t slash = relative.find('/');
        if (slash == relative.npos) {
            files_.emplace(relative);
        } else {
            folders_.emplace(relative.substr(0, slash + 1));
        }
    }

    template <typename OrderedMap>
    void add_keys(const OrderedMap& paths) {
        auto it = paths.lower_bound(prefix_);
        for (; it != paths.end() && it->first.starts_with(prefix_); ++it) {
            add(std::string_view(it->first).substr(prefix_.size()));
        }
    }

    /// Subfolders (ending in '/') first, then files; each group sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> all(folders_.begin(), folders_.end());
        all.insert(all.end(), files_.begin(), files_.end());
        return all;
    }

private:
    std::string prefix_;
    std::set<std::string> folders_;
    std::set<std::string> files_;
};

}  // namespace trov
