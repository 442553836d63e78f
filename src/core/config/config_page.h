#pragma once

#include <string>

namespace trov {

/// docs/dev/CONFIG.md, written from the table: every section, key and family, with its type,
/// default and meaning. A test holds the page in the tree to this text.
std::string config_page();

}  // namespace trov
