/*
 * Lists what lies below a host folder without letting links carry the search past a boundary. The
 * boundary is resolved first and handed to a walker made for a single search, which recurses
 * through the folders, passes over links that lead out and spends one unit of a budget on each
 * entry it looks at. The caller owns the budget, so several searches can draw on one count. Places
 * are compared by their resolved paths, because the text of a path does not show where a link
 * leads.
 */
#include "disc/mods/host_tree.h"

#include <optional>
#include <set>
#include <utility>

#include "core/files/host_files.h"
#include "core/log/log.h"

namespace trov {
namespace {

constexpr int kMaxDepth = 16;

// The slash test keeps out a sibling with the same beginning: /mods/ab does not lie in /mods/a. An
// empty folder would admit every absolute path, so both callers rule it out first.
bool lies_inside(const std::string& path, const std::string& folder) {
    return path == folder || (path.starts_with(folder) && path[folder.size()] == '/') ||
           folder == "/";
}

class TreeWalk {
public:
    TreeWalk(std::string root, std::string boundary, EntryBudget& budget,
             std::vector<std::string>* left_out)
        : root(std::move(root)),
          boundary(std::move(boundary)),
          budget(budget),
          left_out(left_out) {}

    std::vector<std::string> run() {
        const std::optional<std::string> real_root = host_real_path(root);
        if (!boundary.empty() && real_root && lies_inside(*real_root, boundary)) {
            walk("", 0);
        }
        return std::move(files);
    }

private:
    std::string host_path(const std::string& relative) const {
        return relative.empty() ? root : root + '/' + relative;
    }

    /// A link that leads out of the boundary is left alone, as if it were not there.
    bool may_enter(const std::string& path) const {
        return !host_is_link(path) || resolves_inside(path, boundary);
    }

    // Device and inode identify the folder itself, so a link back to a parent counts as a second
    // visit and a loop ends there. A folder without an id is not entered.
    bool first_visit(const std::string& folder) {
        const std::optional<HostFileId> id = host_file_id(folder);
        return id && visited.insert({id->device, id->inode}).second;
    }

    void walk(const std::string& relative, int depth) {
        if (depth > kMaxDepth || !first_visit(host_path(relative))) {
            return;
        }
        for (const std::string& name : list_host_dir(host_path(relative))) {
            // Folders and skipped links count as well as files. Once this fails, the calls further
            // up fail at their next entry too, and the files found so far are kept.
            if (!budget.take()) {
                return;
            }
            std::string child = relative.empty() ? name : relative + '/' + name;
            const std::string path = host_path(child);
            if (!may_enter(path)) {
                if (left_out) {
                    left_out->push_back(std::move(child));
                }
                continue;
            }
            if (host_is_directory(path)) {
                walk(child, depth + 1);
            } else {
                files.push_back(std::move(child));
            }
        }
    }

    std::string root;
    std::string boundary;
    EntryBudget& budget;
    std::vector<std::string>* left_out;
    std::set<std::pair<std::uint64_t, std::uint64_t>> visited;
    std::vector<std::string> files;
};

}  // namespace

bool resolves_inside(const std::string& path, const std::string& boundary) {
    // Both as they really are: a folder reached through a link still holds its own files.
    const std::optional<std::string> target = host_real_path(path);
    const std::optional<std::string> real_boundary =
        boundary.empty() ? std::nullopt : host_real_path(boundary);
    return target && real_boundary && lies_inside(*target, *real_boundary);
}

std::vector<std::string> list_host_dir(const std::string& folder) {
    std::vector<std::string> names;
    for (HostDirEntry& entry : host_dir_entries(folder)) {
        names.push_back(std::move(entry.name));
    }
    return names;
}

EntryBudget::EntryBudget(std::string owner, std::size_t most)
    : owner(std::move(owner)), most(most), left(most) {}

bool EntryBudget::take() {
    if (left > 0) {
        --left;
        return true;
    }
    // Spending the last entry is no overrun: with `most` at 2, the third call is the first to
    // warn.
    if (!std::exchange(exhausted_, true)) {
        log_message(LogLevel::warning, "%s: more than %zu files and folders; the rest are left out",
                    owner.c_str(), most);
    }
    return false;
}

std::vector<std::string> collect_files(const std::string& root, const std::string& boundary,
                                       EntryBudget& budget, std::vector<std::string>* left_out) {
    // A boundary that cannot be resolved becomes empty, and run() then reads nothing.
    return TreeWalk(root, host_real_path(boundary).value_or(""), budget, left_out).run();
}

std::vector<std::string> collect_files(const std::string& root,
                                       std::vector<std::string>* left_out) {
    EntryBudget budget(root);
    return collect_files(root, root, budget, left_out);
}

}  // namespace trov
