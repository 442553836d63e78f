#pragma once

#include <string>
#include <string_view>

/// Phones hand out access to a folder as an address like "content://authority/tree/id".
namespace trov::platform {

bool is_document_tree_path(std::string_view path);

/// The path up to the end of its tree id; empty when it is no document tree.
std::string document_tree_of(std::string_view path);

}  // namespace trov::platform
