/*
 * Recognises folder addresses by their scheme, authority and tree id, and cuts off whatever
 * follows the id.
 */
#include "platform/document_tree.h"

#include <algorithm>

namespace trov::platform {

bool is_document_tree_path(std::string_view path) {
    return !document_tree_of(path).empty();
}

std::string document_tree_of(std::string_view path) {
    constexpr std::string_view kScheme = "content://";
    constexpr std::string_view kTree = "/tree/";
    const std::size_t authority_end = path.find('/', kScheme.size());
    if (!path.starts_with(kScheme) || authority_end == path.npos ||
        !path.substr(authority_end).starts_with(kTree)) {
        return {};
    }
    const std::size_t id_start = authority_end + kTree.size();
    // Without a further slash `find` gives `npos`, which the minimum turns into the end of the
    // path.
    const std::size_t id_end = std::min(path.find('/', id_start), path.size());
    if (id_end == id_start || path.substr(id_end).starts_with("/document/")) {
        return {};
    }
    return std::string(path.substr(0, id_end));
}

}  // namespace trov::platform
