#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace trov {

/// The names in a host folder, sorted; none when it cannot be read.
std::vector<std::string> list_host_dir(const std::string& folder);

/// How many folder entries the scans of one mod may read together, so that a folder full of
/// links or a pointer at the whole file system cannot hold up the start. Warns once, naming its
/// owner, when it runs out. One thread at a time.
class EntryBudget {
public:
    static constexpr std::size_t kMostEntries = 100'000;

    explicit EntryBudget(std::string owner, std::size_t most = kMostEntries);

    /// Counts one entry; false, after the warning, once none is left.
    bool take();
    bool exhausted() const { return exhausted_; }

private:
    std::string owner;
    std::size_t most;
    std::size_t left;
    bool exhausted_ = false;
};

/// Whether `path`, with every link on the way followed, names a place inside `boundary`, whose
/// links are followed too; false when either names nothing.
bool resolves_inside(const std::string& path, const std::string& boundary);

/// The files below `root`, relative to it, depth first in name order. A link is followed only
/// where it leads inside `boundary` (itself resolved), each folder is read once however links lead
/// to it, and the search stops 16 folders down or when `budget` runs out. The links left out go
/// to `left_out`, when given, relative to `root`.
std::vector<std::string> collect_files(const std::string& root, const std::string& boundary,
                                       EntryBudget& budget,
                                       std::vector<std::string>* left_out = nullptr);
/// The same, bounded by `root` and with a budget of its own.
std::vector<std::string> collect_files(const std::string& root,
                                       std::vector<std::string>* left_out = nullptr);

}  // namespace trov
