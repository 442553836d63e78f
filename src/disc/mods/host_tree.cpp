#include "disc/mods/host_tree.h"

#include "core/host_files.h"

namespace trov {
namespace {

constexpr int kMaxDepth = 16;

void collect_files(const std::string& root, const std::string& relative,
                   std::vector<std::string>& out, int depth) {
    if (depth > kMaxDepth) {
        return;
    }
    for (const std::string& name : list_host_dir(relative.empty() ? root : root + '/' + relative)) {
        std::string child = relative.empty() ? name : relative + '/' + name;
        if (host_is_directory(root + '/' + child)) {
            collect_files(root, child, out, depth + 1);
        } else {
            out.push_back(std::move(child));
        }
    }
}

}  // namespace

std::vector<std::string> list_host_dir(const std::string& folder) {
    std::vector<std::string> names;
    for (HostDirEntry& entry : host_dir_entries(folder)) {
        names.push_back(std::move(entry.name));
    }
    return names;
}

std::vector<std::string> collect_files(const std::string& root) {
    std::vector<std::string> files;
    collect_files(root, "", files, 0);
    return files;
}

}  // namespace trov
